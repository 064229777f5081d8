/*
 * Carries calls between the game and the host's Java activity in both directions. Going out, a
 * game-side function forwards to its JNI function, which tells the observer first and then looks
 * up and calls the static Java method. Coming in, hostProcessAchievement converts the Java string
 * and passes it to the achievement manager. The VM, the class path and the observer are
 * process-wide settings without a lock, so a host should set them before the game starts calling.
 */
#include "src/app/HostActivity.h"

#include <utility>

#include "platform/core/Log.h"
#include "src/app/AchievmentMgr.h"

namespace {

JavaVM* g_vm = nullptr;
// FindClass takes the name with slashes, not dots.
std::string g_classPath = "org/morvalind/app/MorvalindActivity";
std::function<void(const t_hostCall&)> g_observer;

void observe(const char* method, const char* text, int64_t number) {
    // Calling an empty std::function would throw, so no observer means no report.
    if (!g_observer) return;
    // A std::string must not be built from a null pointer, so a call without text reports an empty
    // one.
    g_observer(t_hostCall{method, text != nullptr ? text : "", number});
}

// A failed FindClass or GetStaticMethodID raises a Java exception; the game skips the call, so
// the exception must not stay pending for the host's next JNI use.
bool clearException(JNIEnv* env) {
    // The result tells the caller whether an exception was pending, so the lookups can use it as a
    // failure test.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The class and static method of the host activity, or false (nothing left to delete).
bool lookUp(JNIEnv*& env, jclass& cls, jmethodID& method, const char* name, const char* signature) {
    env = getHostJNIEnv();
    if (env == nullptr) return false;
    // Nothing is cached between calls, so a new class path takes effect at the next one.
    cls = env->FindClass(g_classPath.c_str());
    if (cls == nullptr || clearException(env)) {
        if (cls != nullptr) env->DeleteLocalRef(cls);
        return false;
    }
    method = env->GetStaticMethodID(cls, name, signature);
    if (method == nullptr || clearException(env)) {
        env->DeleteLocalRef(cls);
        return false;
    }
    // On success the caller owns the local reference in cls and must delete it.
    return true;
}

void callVoid(const char* name) {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID method = nullptr;
    if (!lookUp(env, cls, method, name, "()V")) return;
    env->CallStaticVoidMethod(cls, method);
    // An exception thrown by the Java method is dropped here, and the game carries on as if the
    // call had returned normally.
    clearException(env);
    env->DeleteLocalRef(cls);
}

}  // namespace

// --- game side ----------------------------------------------------------------------------------

void showLeaderboard() {
    openLeaderBoardJNI();
}
void showLeaderboard_Casual() {
    openLeaderBoardJNI();
}
void showAchievement() {
    openAchievementJNI();
}
void openFaceBookURL() {
    openFacebookJNI();
}
void openTremaxilChannel() {
    openDashboardJNI();
}
void reportScore(int64_t score, const char* id) {
    // The two functions take their arguments in opposite order.
    reportScoreJNI(id, score);
}

void awardAchievement(const char* id, float percent) {
    (void)percent;
    unlockAchievementJNI(id);
}

// --- JNI calls ----------------------------------------------------------------------------------

extern "C" {

void openLeaderBoardJNI() {
    observe("openLeaderBoard", nullptr, 0);
    callVoid("openLeaderBoard");
}

void openAchievementJNI() {
    observe("openAchievement", nullptr, 0);
    callVoid("openAchievement");
}

void openFacebookJNI() {
    observe("openFacebook", nullptr, 0);
    callVoid("openFacebook");
}

void openDashboardJNI() {
    observe("openDashboard", nullptr, 0);
    callVoid("openDashboard");
}

void reportScoreJNI(const char* id, int64_t score) {
    // Both the %s of the log line and NewStringUTF need a real string, so null becomes an empty
    // one first.
    if (id == nullptr) id = "";
    // The cast matches %d and narrows only the logged number; the observer and the Java method get
    // all 64 bits.
    platform::logLine("reporting score %s %d\n", id, static_cast<int>(score));
    observe("uploadScore", id, score);
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID method = nullptr;
    // J in the signature is a Java long, which is why the score is passed as jlong. The compiler
    // does not check variadic arguments against this string, so the two must be changed together.
    if (!lookUp(env, cls, method, "uploadScore", "(Ljava/lang/String;J)V")) return;
    jstring text = env->NewStringUTF(id);
    if (text != nullptr && !clearException(env)) {
        env->CallStaticVoidMethod(cls, method, text, static_cast<jlong>(score));
        clearException(env);
    }
    // Local references made on an attached native thread live until it detaches, so without these
    // deletions each call would leave some behind.
    if (text != nullptr) env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
}

void unlockAchievementJNI(const char* id) {
    if (id == nullptr) id = "";
    observe("unlockAchievement", id, 0);
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID method = nullptr;
    if (!lookUp(env, cls, method, "unlockAchievement", "(Ljava/lang/String;)V")) return;
    jstring text = env->NewStringUTF(id);
    if (text != nullptr && !clearException(env)) {
        env->CallStaticVoidMethod(cls, method, text);
        clearException(env);
    }
    if (text != nullptr) env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
}

}  // extern "C"

// --- settings -----------------------------------------------------------------------------------

void setJavaVM(JavaVM* vm) {
    // Null stops the Java calls, but the observer still hears of them.
    g_vm = vm;
}
JavaVM* getJavaVM() {
    return g_vm;
}
void setHostActivityClassPath(const std::string& classPath) {
    g_classPath = classPath;
}
const std::string& getHostActivityClassPath() {
    return g_classPath;
}

JNIEnv* getHostJNIEnv() {
    if (g_vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    // A thread the VM already knows gets its env directly and a detached one is attached below;
    // any other result, such as an unsupported JNI version, ends in null.
    const jint state = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    // The game thread stays attached from here on: it makes these calls for the whole run.
    if (state == JNI_EDETACHED &&
        g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK)
        return env;
    return nullptr;
}

void setHostCallObserver(std::function<void(const t_hostCall&)> observer) {
    // Replaces the previous observer. It runs on the thread that makes the call, before the Java
    // lookup, so a slow one delays the game.
    g_observer = std::move(observer);
}

// --- host callback ------------------------------------------------------------------------------

void hostProcessAchievement(JNIEnv* env, jstring name) {
    if (AchievmentMgr::m_instance == nullptr || env == nullptr || name == nullptr) return;
    const char* text = env->GetStringUTFChars(name, nullptr);
    if (text == nullptr) {
        clearException(env);
        return;
    }
    // The converted text is valid only until ReleaseStringUTFChars, so the name is processed
    // before the release.
    hostProcessAchievement(text);
    env->ReleaseStringUTFChars(name, text);
}

void hostProcessAchievement(const char* name) {
    // Checked again because this overload can also be called directly.
    if (AchievmentMgr::m_instance == nullptr || name == nullptr) return;
    platform::logLine("%s\n", name);
    AchievmentMgr::m_instance->processArchievement(name, 100);
}
