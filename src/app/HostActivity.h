// Calls from the game to the host activity (leaderboards, achievements, social and publisher
// pages, score upload) through static methods of the host's Java class, and the host's
// achievement callback into the game. Compiled against the JDK's jni.h; never links a JVM.
// Does not decide what the host shows: only the method names, signatures and arguments are ours.
#pragma once

#include <jni.h>

#include <cstdint>
#include <functional>
#include <string>

// --- game side ------------------------------------------------------------------------------

void showLeaderboard();
// Opens the same board as showLeaderboard().
void showLeaderboard_Casual();
void showAchievement();
void openFaceBookURL();
// The publisher's page.
void openTremaxilChannel();
void reportScore(int64_t score, const char* id);
// The percentage is not passed on: the host only unlocks.
void awardAchievement(const char* id, float percent);

// --- JNI calls ------------------------------------------------------------------------------
// Each looks up a static method of the host activity class by name and signature and calls it;
// without a VM, or when the class or method is missing, nothing is called (and no Java
// exception is left pending). Local references made for a call are deleted after it.
extern "C" {
void openLeaderBoardJNI();                           // "openLeaderBoard" ()V
void openAchievementJNI();                           // "openAchievement" ()V
void openFacebookJNI();                              // "openFacebook" ()V
void openDashboardJNI();                             // "openDashboard" ()V
void reportScoreJNI(const char* id, int64_t score);  // "uploadScore" (Ljava/lang/String;J)V
void unlockAchievementJNI(const char* id);           // "unlockAchievement" (Ljava/lang/String;)V
}

// --- settings -------------------------------------------------------------------------------

// The process-wide VM, handed over by JNI_OnLoad; null (the start value) disables every call.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();
// The host activity class in JNI form ("org/morvalind/app/MorvalindActivity" by default).
void setHostActivityClassPath(const std::string& classPath);
const std::string& getHostActivityClassPath();

// The JNIEnv of the calling thread (attached when it was not); null without a VM.
JNIEnv* getHostJNIEnv();

// Sees every host call before it goes through JNI (whether or not a VM is there): the method
// name, the text argument (empty when none) and the number (0 when none). For hosts that show
// the calls themselves (the desktop) and for tests; an empty function removes it.
struct t_hostCall {
    std::string method;
    std::string text;
    int64_t number = 0;
};
void setHostCallObserver(std::function<void(const t_hostCall&)> observer);

// --- host callback --------------------------------------------------------------------------

// The body of the host activity's native nativeProccessAchievement(String): with an achievement
// manager, logs the name and passes it on at 100 percent; without one, nothing happens.
void hostProcessAchievement(JNIEnv* env, jstring name);
// The same after the string was converted.
void hostProcessAchievement(const char* name);
