#include "src/app/AppDelegate.h"

#include "platform/core/Director.h"
#include "src/app/AchievmentMgr.h"
#include "src/app/DeviceUtil.h"
#include "src/app/HelloWorld.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"

namespace {
// Asked of the host; the game's rules still step 1/60 s a frame.
constexpr double kAnimationInterval = 1.0 / 120.0;
}  // namespace

AppDelegate::~AppDelegate() {
    // Each singleton's destructor empties its m_instance.
    delete AchievmentMgr::m_instance;
    delete SoundMgr::m_instance;
    delete UserPref::m_instance;
}

void AppDelegate::startProfile() {
    UserPref::Instance()->init();
}

void AppDelegate::startSound() {
    SoundMgr::Instance()->init();
}

void AppDelegate::startAchievements() {
    AchievmentMgr::Instance()->init();
}

bool AppDelegate::initInstance() {
    // The sound manager reads the profile's volumes, so the profile comes first.
    startProfile();
    startSound();
    startAchievements();
    return true;
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The host attached the GL view to the director when the surface first came (nativeInit).
    platform::Director& director = platform::Director::instance();
    director.enableRetinaDisplay(true);
    director.setDeviceOrientation(platform::ORIENTATION_LANDSCAPE_LEFT);
    changeUIViewOrientation();
    director.setDisplayFPS(false);
    director.setAnimationInterval(kAnimationInterval);
    ZoruGlobal::m_contentScaleFactor = director.getContentScaleFactor();
    director.runWithScene(HelloWorld::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    platform::Director::instance().pause();
}

void AppDelegate::applicationWillEnterForeground() {
    platform::Director::instance().resume();
}
