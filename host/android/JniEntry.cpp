// The library's load entry and the host activity's native callback.
#include <jni.h>

#include "src/app/HostActivity.h"

namespace {
// Where the host's Java classes live (the renderer's natives are in RendererJni.cpp).
constexpr const char* kActivityClass = "org/morvalind/app/MorvalindActivity";
}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
    (void)reserved;
    setJavaVM(vm);
    setHostActivityClassPath(kActivityClass);
    return JNI_VERSION_1_4;
}

// org.morvalind.app.MorvalindActivity: static native void nativeProccessAchievement(String name)
JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindActivity_nativeProccessAchievement(JNIEnv* env, jclass,
                                                                                          jstring name) {
    hostProcessAchievement(env, name);
}

}  // extern "C"
