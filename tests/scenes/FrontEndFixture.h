// Shared fixture of the start-up and front-end tests: a scratch bundle with small solid-colour
// sheets under every frame name the splash and the main menu use (so the tests do not depend on
// the art), a scratch writable folder for the profile, host-style touches and frame stepping,
// and a TearDown that puts back every process-wide singleton these scenes touch.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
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
#include "platform/particles/ParticleFile.h"
#include "platform/render/Animation.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/TextureCache.h"
#include "src/app/AchievmentMgr.h"
#include "src/app/DeviceUtil.h"
#include "src/app/HostActivity.h"
#include "src/app/NativeInit.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "tests/files/TempFolder.h"

namespace frontend_test {

// Builds a throwaway asset bundle and wraps each test in a known process state.
// writeFrontEndBundle lists frame names with sizes, and writeSheet packs each list into one
// flat-coloured PNG and a matching plist. SetUp writes that bundle, points FileUtils at it, then
// fixes the screen sizes and the random seed; TearDown undoes this through the same singletons. In
// between, a test drives the director by hand: frames() advances time, tap() feeds the touch
// dispatcher, and shown() and hostCallsNamed() read back what happened.
struct t_frameSize {
    std::string name;
    int w, h;
};

// One colour per sheet, so a screenshot tells them apart.
inline platform::Image solid(unsigned w, unsigned h, platform::Color4B c) {
    // Widening w before multiplying keeps the byte count out of 32-bit arithmetic. Four bytes per
    // pixel, so the 480x854 background takes 1,639,680.
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return platform::Image(w, h, std::move(px));
}

inline void writeText(const std::string& path, const std::string& text) {
    // Binary mode keeps each \n as one byte on every host. The temporary stream closes at the end
    // of the statement, so the file can be read as soon as this returns.
    std::ofstream(path, std::ios::binary) << text;
}

// A picture and its frame list, frames packed in shelves 512 wide.
inline void writeSheet(const std::string& dir, const std::string& base,
                       const std::vector<t_frameSize>& frames, platform::Color4B color) {
    std::string list =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
        "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    int x = 0, y = 0, shelf = 0;
    for (const t_frameSize& f : frames) {
        // A frame that would cross the right edge opens a new shelf below the tallest frame of the
        // current one. In the UIPack001 list the first nine frames reach x = 504; mp_mode_clk.png
        // is 40 wide and 504 + 40 > 512, so it goes to (0, 128), under the 128-high mp_bg.png.
        // Frames must be no wider than 512 themselves, since wrapping cannot make room for them.
        if (x + f.w > 512) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        list += "<key>" + f.name + "</key>\n<dict>";
        list += "<key>x</key><integer>" + std::to_string(x) + "</integer>";
        list += "<key>y</key><integer>" + std::to_string(y) + "</integer>";
        list += "<key>w</key><integer>" + std::to_string(f.w) + "</integer>";
        list += "<key>h</key><integer>" + std::to_string(f.h) + "</integer>";
        // Zero offsets and a source size equal to w and h describe an untrimmed, unrotated frame,
        // so its place in the sheet is all the reader has to apply.
        list += "<key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>";
        list += "<key>sourceW</key><integer>" + std::to_string(f.w) + "</integer>";
        list += "<key>sourceH</key><integer>" + std::to_string(f.h) + "</integer>";
        list += "<key>rotated</key><false/></dict>\n";
        x += f.w;
        shelf = std::max(shelf, f.h);
    }
    list +=
        "</dict>\n<key>metadata</key>\n<dict><key>format</key><integer>1</integer><key>texture</"
        "key><string>" +
        base + ".png</string></dict>\n</dict>\n</plist>\n";
    writeText(dir + base + ".plist", list);
    // The last shelf is not yet counted in y, hence y + shelf for the height. ASSERT_TRUE leaves
    // with a plain return, so this function has to stay void, and a failure ends only this call,
    // not the caller.
    ASSERT_TRUE(solid(512, unsigned(y + shelf), color).writePng(dir + base + ".png"));
}

inline std::vector<t_frameSize> sized(const std::vector<std::string>& names, int w, int h) {
    std::vector<t_frameSize> frames;
    for (const std::string& n : names) frames.push_back({n, w, h});
    return frames;
}

inline void append(std::vector<t_frameSize>& to, const std::vector<t_frameSize>& more) {
    // The two vectors must be different objects: insert may not read from the vector it is
    // growing.
    to.insert(to.end(), more.begin(), more.end());
}

// Every picture and list the splash and the main menu name.
inline void writeFrontEndBundle(const std::string& dir) {
    std::vector<t_frameSize> menu = {{"mp_bg.png", 128, 128},           {"mp_jelly.png", 48, 48},
                                     {"mp_advanced_jelly.png", 48, 48}, {"morvalind_cn.png", 20, 60},
                                     {"mp_icon_b.png", 70, 70},         {"mp_icon_b_clk.png", 70, 70},
                                     {"mp_i_opf.png", 40, 40},          {"mp_i_opf_clk.png", 40, 40},
                                     {"mp_mode.png", 40, 90},           {"mp_mode_clk.png", 40, 90}};
    append(menu,
           sized({"title_01_m.png", "title_02_o.png", "title_03_r.png", "title_04_v.png", "title_05_a.png",
                  "title_06_l.png", "title_07_i.png", "title_08_n.png", "title_09_d.png"},
                 20, 20));
    append(menu, sized({"mp_i_score.png", "mp_i_achiv.png", "mp_i_options.png", "mp_i_how.png",
                        "mp_i_stat.png", "mp_i_fb.png", "mp_i_play.png", "tap_switch_mode.png"},
                       30, 30));
    append(menu, sized({"icon_leaderboard.png", "icon_achievements.png", "icon_options.png", "icon_help.png",
                        "icon_statistic.png", "icon_fb.png", "mode_advanced.png", "mode_casual.png"},
                       40, 12));
    writeSheet(dir, "UIPack001", menu, {40, 60, 120, 255});

    std::vector<t_frameSize> resident = sized({"mp_icon_s.png", "mp_icon_s_clk.png"}, 50, 50);
    append(resident, sized({"ps_i_replay.png", "ps_i_home.png", "ps_i_yes.png", "ps_i_yes_clk.png",
                            "ps_i_no.png", "ps_i_no_clk.png"},
                           30, 30));
    append(resident,
           sized({"icon_replay.png", "icon_startfrom.png", "icon_checkpoint.png", "icon_home.png"}, 40, 12));
    // One frame per digit, bb_score_0.png to bb_score_9.png, all the same size.
    for (int i = 0; i < 10; ++i) resident.push_back({"bb_score_" + std::to_string(i) + ".png", 14, 20});
    writeSheet(dir, "UIPackAdd000", resident, {200, 220, 255, 255});

    std::vector<t_frameSize> babies;
    // Three kinds of eight give 24 frames, baby_a_01.png to baby_c_08.png. At 16 wide they take
    // 384 and fit on one shelf. The "0" is a fixed prefix, so the number has to stay a single
    // digit.
    for (char kind : {'a', 'b', 'c'})
        for (int i = 1; i <= 8; ++i)
            babies.push_back({std::string("baby_") + kind + "_0" + std::to_string(i) + ".png", 16, 12});
    writeSheet(dir, "normalBlend01", babies, {255, 200, 60, 255});

    // Each of these sheets holds one frame named after itself, such as ribbon01_only.png, so no
    // frame name is repeated between them.
    for (const char* base : {"additiveBlend01", "ribbon01", "outerplanets", "UIPack000", "StringPack_cn"})
        writeSheet(dir, base, {{std::string(base) + "_only.png", 8, 8}}, {90, 90, 90, 255});

    // A plain picture without a frame list, the same size as the surface set in SetUp.
    ASSERT_TRUE(solid(480, 854, {10, 30, 60, 255}).writePng(dir + "kivostrel_480x854.png"));

    // Both files get the same settings: only the particle count is set here, the rest stays at its
    // defaults.
    platform::t_particleFile bubbles;
    bubbles.settings.totalParticles = 50;
    for (const char* name : {"bubble02.plist", "logo_bubble.plist"})
        writeText(dir + name, platform::ParticleFile::toPlist(bubbles));
}

// GoogleTest builds a new object for every test, so the members start empty each time, while the
// singletons live on and need TearDown.
class FrontEndFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = makeScratchFolder("frontend");
        // The later paths are made by plain concatenation, so m_dir has to end in a separator.
        ASSERT_FALSE(m_dir.empty()) << "no scratch folder";
        std::filesystem::create_directories(m_dir + "assets");
        std::filesystem::create_directories(m_dir + "save");
        // Virtual calls reach a derived test's override here because SetUp runs after
        // construction; from the constructor they would not.
        if (bundleWanted()) writeFrontEndBundle(m_dir + "assets/");

        // Read before the next line replaces it, as TearDown needs the earlier root.
        m_oldRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(assetRoot());
        platform::FileUtils::instance().setWritablePath(m_dir + "save/");
        // The lambda holds this, so the observer must be removed before the fixture is destroyed.
        setHostCallObserver([this](const t_hostCall& call) { m_hostCalls.push_back(call); });

        platform::Director& director = platform::Director::instance();
        director.setSurfaceSize(480, 854);
        director.setDesignSize(320, 570);
        director.setDeviceOrientation(platform::ORIENTATION_LANDSCAPE_LEFT);
        Util::setFixedSeed(1234);
    }

    void TearDown() override {
        nativeShutdown();
        setSurfaceHooks({});
        platform::Director::instance().setRenderer(nullptr);
        platform::Director::instance().end();
        platform::TouchDispatcher::instance().reset();
        platform::Accelerometer::instance().reset();
        platform::Scheduler::instance().unscheduleAll();
        platform::ActionManager::instance().removeAllActions();
        // Drained while the singletons below still exist, for objects whose destructors may reach
        // them. The second drain takes whatever the deletes and cache clearing put in the pool.
        platform::AutoreleasePool::drain();
        // Deleting a null pointer does nothing, so tests that never created these managers pass
        // through as well.
        delete AchievmentMgr::m_instance;
        delete SoundMgr::m_instance;
        delete UserPref::m_instance;
        platform::AudioPlayer::instance().shutdown();
        platform::AnimationCache::instance().removeAll();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        platform::AutoreleasePool::drain();
        DeviceUtil_reset();
        ZoruGlobal::reset();
        Util::clearFixedSeed();
        // Cleared this late, the observer still records host calls made during the shutdown steps
        // above.
        setHostCallObserver(nullptr);
        platform::FileUtils::instance().setAssetRoot(m_oldRoot);
        platform::FileUtils::instance().setWritablePath("");
        std::error_code ignored;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Tests that draw the real generated art override both.
    virtual bool bundleWanted() const { return true; }
    virtual std::string assetRoot() const { return m_dir + "assets/"; }

    // The profile loaded from the scratch folder, as the application builds it.
    UserPref* loadProfile() {
        // The caller only borrows the pointer; TearDown deletes the instance.
        UserPref* profile = UserPref::Instance();
        profile->init();
        return profile;
    }

    // Time moves only through these calls: frames(30) at the default step is half a second,
    // however long the machine takes.
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) platform::Director::instance().mainLoop(dt);
    }

    // Touches in scene points, delivered as the host does (view coordinates).
    void touch(int phase, platform::Vec2 scene, intptr_t id = 1) {
        platform::Vec2 view = platform::Director::instance().convertToUI(scene);
        auto& dispatcher = platform::TouchDispatcher::instance();
        // Phase 0 presses and 1 lifts; other values send nothing. The dispatcher takes arrays, so
        // a single touch goes in as a count of 1 with the addresses of its id, x and y.
        if (phase == 0) dispatcher.handleTouchesBegin(1, &id, &view.x, &view.y);
        if (phase == 1) dispatcher.handleTouchesEnd(1, &id, &view.x, &view.y);
    }
    // No frame runs between press and release, so anything that needs time to pass must be
    // followed by frames().
    void tap(platform::Vec2 scene) {
        touch(0, scene);
        touch(1, scene);
    }
    // The scene point at the middle of a node's content box.
    static platform::Vec2 centreOf(const platform::Node* node) {
        // Half the content size is a point in the node's own space, (35, 35) for a 70x70 button;
        // the conversion then applies the placing and turning of the node and its parents. The
        // result can go straight to tap().
        const platform::Size size = node->getContentSize();
        return node->convertToWorldSpace(platform::Vec2(size.width / 2, size.height / 2));
    }

    // The scene the director shows now; during a transition, the one coming in.
    static platform::Scene* shown() {
        platform::Scene* scene = platform::Director::instance().getRunningScene();
        // With no running scene the cast yields null too, and the function returns null.
        if (auto* transition = dynamic_cast<platform::TransitionScene*>(scene))
            return transition->getInScene();
        return scene;
    }

    size_t hostCallsNamed(const std::string& method) const {
        size_t n = 0;
        // The comparison adds 1 for an exact name match and 0 otherwise, counting from SetUp
        // onward.
        for (const t_hostCall& call : m_hostCalls) n += call.method == method;
        return n;
    }

    std::string m_dir;
    std::string m_oldRoot;
    std::vector<t_hostCall> m_hostCalls;
};

}  // namespace frontend_test
