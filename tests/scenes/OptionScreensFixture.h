// Shared by the options, statistics and credits tests: the generated bundle with the resident
// sheets loaded as the splash leaves them, a profile on a scratch writable folder (optionally
// seeded with a save), the real sound manager and mixer, and frames run through the director.
// Everything process-wide they touch is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/ActionManager.h"
#include "platform/core/Director.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TransitionScene.h"
#include "platform/files/FileUtils.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/FrameCache.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/Base64Enc.h"
#include "src/progress/UserPref.h"
#include "tests/files/TempFolder.h"

// A save with a few rows changed from a first start's; the profile completes the rest.
inline std::string saveText(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string text = "user_pref_version,2\n";
    for (const auto& [key, value] : rows) text += key + "," + value + "\n";
    return text;
}

class OptionScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FileUtils& files = platform::FileUtils::instance();
        m_savedRoot = files.getAssetRoot();
        files.setAssetRoot(MORVALIND_ASSET_DIR);
        files.setWritablePath(m_saves.path());
        platform::Director& director = platform::Director::instance();
        director.setSurfaceSize(480, 854);
        director.setDesignSize(320, 570);
        director.setDeviceOrientation(platform::ORIENTATION_LANDSCAPE_LEFT);
        Util::setFixedSeed(1234);
        // What the splash leaves resident for every later scene.
        for (const char* sheet : {"UIPack000.plist", "UIPackAdd000.plist"})
            ASSERT_TRUE(platform::FrameCache::instance().addSpriteFramesWithFile(sheet)) << sheet;
    }

    void TearDown() override {
        platform::Director::instance().setRenderer(nullptr);
        platform::Director::instance().end();
        platform::TouchDispatcher::instance().reset();
        platform::Scheduler::instance().unscheduleAll();
        platform::ActionManager::instance().removeAllActions();
        platform::AutoreleasePool::drain();
        delete UserPref::m_instance;
        delete SoundMgr::m_instance;
        platform::AudioPlayer& player = platform::AudioPlayer::instance();
        player.shutdown();
        player.setEffectsVolume(1.0f);
        player.setBackgroundMusicVolume(1.0f);
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        platform::Accelerometer::instance().reset();
        DeviceUtil_reset();
        ZoruGlobal::reset();
        Util::clearFixedSeed();
        platform::FileUtils::instance().setWritablePath("");
        platform::FileUtils::instance().setAssetRoot(m_savedRoot);
    }

    // Program start as far as these screens care: the profile from the save, then the sound.
    void startProgram() {
        UserPref::Instance()->init();
        SoundMgr::Instance()->init();
    }
    // The program ends and starts again on the same save.
    void restartProgram() {
        delete UserPref::m_instance;
        delete SoundMgr::m_instance;
        platform::AudioPlayer::instance().shutdown();
        startProgram();
    }

    void writeSave(const std::string& plainText) const {
        writeBytes(savePath(), Base64Enc::encode(plainText));
    }
    std::string savePath() const { return m_saves / "dummy_user_pref.dat"; }
    std::string savedText() const { return Base64Enc::decode(readBytes(savePath())); }
    // The value of a key in the save file as it is on disk now; "" when absent.
    std::string savedValue(const std::string& key) const {
        const std::string text = savedText();
        const std::string prefix = key + ",";
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
            at = end + 1;
        }
        return "";
    }

    // Makes the layer the running scene's content and enters it.
    template <class T>
    T* show(platform::Scene* scene) {
        platform::Director::instance().runWithScene(scene);
        runFrames(1);
        return layerOf<T>();
    }
    // The layer of that type in the scene shown now (the incoming one during a transition).
    template <class T>
    T* layerOf() const {
        platform::Scene* scene = platform::Director::instance().getRunningScene();
        if (auto* transition = dynamic_cast<platform::TransitionScene*>(scene))
            scene = transition->getInScene();
        if (scene == nullptr) return nullptr;
        for (platform::Node* child : scene->getChildren())
            if (T* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    void runFrames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) platform::Director::instance().mainLoop(dt);
    }
    // A finger down and up on the middle of a button, delivered as the host delivers touches.
    static void tap(const platform::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        const platform::Size size = item->getContentSize();
        platform::Director& director = platform::Director::instance();
        platform::Vec2 view =
            director.convertToUI(item->convertToWorldSpace(platform::Vec2(size.width / 2, size.height / 2)));
        intptr_t id = 1;
        platform::TouchDispatcher& dispatcher = platform::TouchDispatcher::instance();
        dispatcher.handleTouchesBegin(1, &id, &view.x, &view.y);
        dispatcher.handleTouchesEnd(1, &id, &view.x, &view.y);
    }
    // Long enough for any 1-second fade to have swapped and finished.
    void runPastFade() { runFrames(20, 0.1f); }

    // Whether a sprite shows the named frame of a list (loaded again here to learn its rect,
    // since the screens drop their own lists once built).
    static bool showsFrame(const platform::Sprite* sprite, const std::string& plist,
                           const std::string& frame) {
        platform::FrameCache& cache = platform::FrameCache::instance();
        cache.addSpriteFramesWithFile(plist);
        platform::SpriteFrame* wanted = cache.spriteFrameByName(frame);
        const bool same = sprite != nullptr && wanted != nullptr &&
                          sprite->getTexture() == wanted->getTexture() &&
                          sprite->getTextureRect() == wanted->getRect();
        return same;
    }

    TempFolder m_saves;
    std::string m_savedRoot;
};
