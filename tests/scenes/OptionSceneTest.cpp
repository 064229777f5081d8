// The options screen against the real profile file and the real mixer: toggles write the save
// at once, swap their icons and reach the audio player; the choices outlive a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/render/FrameCache.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "src/app/UtilScreen.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "src/scenes/CreditsScene.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/OptionScene.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

// Drives the options screen through simulated finger taps and checks each choice in several
// places: the save on disk, the mixer's state, the icon shown, and in places the profile in
// memory. Most tests start the profile and sound manager first, then show the scene, since the
// screen draws its icons from the loaded choices. A restart rebuilds both singletons from the same
// save file, which separates what was stored from what was merely remembered. The remaining tests
// step frames to watch the animation, or run past a fade to see which layer a button leads to.
platform::AudioPlayer& player() {
    return platform::AudioPlayer::instance();
}

// Googletest builds a new fixture object for each test, and the base TearDown deletes the profile
// and sound manager and puts both volumes back to 1, so a toggle pressed in one test does not
// carry into the next.
class OptionSceneTest : public OptionScreensTest {
protected:
    // Runs one frame before returning, so the layer has already been entered. The result is null
    // when the running scene holds no such layer, and the director's scene keeps ownership.
    OptionScene* open() { return show<OptionScene>(OptionScene::scene()); }

    // Looks the expected frame up by name on every call, so it works only for frames still in the
    // cache after the screen has dropped its own list.
    static bool shows(const platform::Sprite* icon, const char* frame) {
        return icon != nullptr &&
               icon->getDisplayFrame() == platform::FrameCache::instance().spriteFrameByName(frame);
    }
    static void press(const Util::t_menuItemData& item) { tap(item.node); }
    // Asks the current sound manager each time, because restartProgram deletes the old one.
    const std::string& themeFile() const { return SoundMgr::Instance()->getMusicFile(MUSIC_THEME); }
};

TEST_F(OptionSceneTest, MusicOffStopsTheThemeAtOnceAndWritesTheSave) {
    startProgram();
    SoundMgr::Instance()->playMusic(MUSIC_THEME);
    // Must hold before the press, or finding the player silent afterwards would prove nothing.
    ASSERT_TRUE(player().isBackgroundMusicPlaying()) << "the bundle's theme should play on the dummy driver";
    OptionScene* options = open();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(shows(options->getMusicIcon(), "mp_i_music_on.png"));

    // No frame is run between the tap and the checks, so the stop, the save and the icon swap all
    // have to happen while the touch is being delivered.
    press(options->getMusicItem());
    EXPECT_FALSE(player().isBackgroundMusicPlaying());
    EXPECT_EQ(player().getCurrentMusicFile(), "");
    EXPECT_EQ(player().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(savedValue("music_vol"), "0");
    EXPECT_TRUE(shows(options->getMusicIcon(), "mp_i_music_off.png"));

    // Twice returns to where it was, and the save follows each press.
    press(options->getMusicItem());
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
    EXPECT_EQ(player().getCurrentMusicFile(), themeFile());
    EXPECT_EQ(player().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(savedValue("music_vol"), "100");
    EXPECT_TRUE(shows(options->getMusicIcon(), "mp_i_music_on.png"));
}

TEST_F(OptionSceneTest, MusicSwitchedOffStaysOffAfterARestart) {
    startProgram();
    press(open()->getMusicItem());
    ASSERT_EQ(savedValue("music_vol"), "0");

    // Deletes the profile and the sound manager and shuts the player down, so the zero read next
    // can only come from the save file.
    restartProgram();
    EXPECT_EQ(UserPref::Instance()->getMusicVol(), 0u);
    // The new profile applied its levels to the mixer as it loaded.
    EXPECT_EQ(player().getBackgroundMusicVolume(), 0.0f);
    OptionScene* options = open();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(shows(options->getMusicIcon(), "mp_i_music_off.png"));

    // And back on after that restart: the theme starts from the options at once.
    press(options->getMusicItem());
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
    EXPECT_EQ(player().getCurrentMusicFile(), themeFile());
    // The second restart checks the opposite direction: the stored 100 has to come back as a mixer
    // volume of 1.0.
    restartProgram();
    EXPECT_EQ(UserPref::Instance()->getMusicVol(), 100u);
    EXPECT_EQ(player().getBackgroundMusicVolume(), 1.0f);
}

// The first three fields are save values as text, written under control_type, music_vol and
// sound_vol; the last three are the frame names expected for them.
struct t_iconCase {
    const char* control;
    const char* music;
    const char* sound;
    const char* controlIcon;
    const char* musicIcon;
    const char* soundIcon;
};

TEST_F(OptionSceneTest, IconsShowTheSavedChoicesWhenTheScreenOpens) {
    // Music and sound are opposite within each row, and every value flips between the rows, so an
    // icon that read the other's key or ignored the save would fail.
    const t_iconCase cases[] = {
        {"1", "0", "100", "mp_i_cntl_vpad.png", "mp_i_music_off.png", "mp_i_sounds_on.png"},
        {"0", "100", "0", "mp_i_cntl_touch.png", "mp_i_music_on.png", "mp_i_sounds_off.png"},
    };
    for (const t_iconCase& c : cases) {
        SCOPED_TRACE(c.controlIcon);
        // The save has to be written before the restart, because the profile reads it while
        // initialising.
        writeSave(saveText({{"control_type", c.control}, {"music_vol", c.music}, {"sound_vol", c.sound}}));
        restartProgram();
        OptionScene* options = open();
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(shows(options->getControlIcon(), c.controlIcon));
        EXPECT_TRUE(shows(options->getMusicIcon(), c.musicIcon));
        EXPECT_TRUE(shows(options->getSoundIcon(), c.soundIcon));
        platform::Director::instance().end();
    }
}

TEST_F(OptionSceneTest, ControlAndSoundTogglesWriteTheSaveAndReachTheMixer) {
    startProgram();
    OptionScene* options = open();
    ASSERT_NE(options, nullptr);

    // The scratch folder holds no save, so control starts at 0: the first press gives 1 with the
    // vpad icon, the second returns to 0 with the touch icon.
    press(options->getControlItem());
    EXPECT_EQ(savedValue("control_type"), "1");
    EXPECT_EQ(UserPref::Instance()->getControlType(), 1);
    EXPECT_TRUE(shows(options->getControlIcon(), "mp_i_cntl_vpad.png"));
    press(options->getControlItem());
    EXPECT_EQ(savedValue("control_type"), "0");
    EXPECT_TRUE(shows(options->getControlIcon(), "mp_i_cntl_touch.png"));

    // The press sound comes after the new level is set, so switching off is already silent.
    press(options->getSoundItem());
    EXPECT_EQ(savedValue("sound_vol"), "0");
    EXPECT_EQ(player().getEffectsVolume(), 0.0f);
    EXPECT_TRUE(shows(options->getSoundIcon(), "mp_i_sounds_off.png"));
    press(options->getSoundItem());
    EXPECT_EQ(savedValue("sound_vol"), "100");
    EXPECT_EQ(player().getEffectsVolume(), 1.0f);
    EXPECT_TRUE(shows(options->getSoundIcon(), "mp_i_sounds_on.png"));
    // Neither toggle touches the music.
    EXPECT_EQ(savedValue("music_vol"), "100");
}

TEST_F(OptionSceneTest, JelliesUseTheAdvancedPictureExactlyInAdvancedMode) {
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        writeSave(saveText({{"user_game_mode", mode}}));
        restartProgram();
        OptionScene* options = open();
        ASSERT_NE(options, nullptr);
        // The mode is wrapped in a string because == on two char pointers would compare addresses,
        // not text.
        const char* expected = std::string(mode) == "1" ? "mp_advanced_jelly.png" : "mp_jelly.png";
        // Checked before the loop, since an empty list would let the loop pass without looking at
        // a single jelly.
        ASSERT_EQ(options->getJellies().size(), size_t(OptionScene::kJellyCount));
        // The screen has dropped its list by now, so showsFrame loads it again and compares
        // texture and rectangle instead of cached frames.
        for (const OptionScene::t_mpJellyData& jelly : options->getJellies())
            EXPECT_TRUE(showsFrame(jelly.sprite, "UIPack004_option.plist", expected));
        platform::Director::instance().end();
        // Removes the frames that showsFrame loaded, so the next mode starts without them.
        platform::FrameCache::instance().removeSpriteFramesFromFile("UIPack004_option.plist");
    }
}

TEST_F(OptionSceneTest, JelliesPulseWithinTheirScalesAndFade) {
    startProgram();
    OptionScene* options = open();
    ASSERT_NE(options, nullptr);
    // Read after the one frame that open() runs; these are the reference values for spotting a
    // wrap.
    std::vector<float> firstPhases;
    for (const auto& jelly : options->getJellies()) firstPhases.push_back(jelly.phase);
    bool wrapped = false;
    // 480 frames of 1/60 s make 8 s, longer than the slowest pulse of 6 s.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        runFrames(1);
        for (size_t i = 0; i < options->getJellies().size(); ++i) {
            const OptionScene::t_mpJellyData& jelly = options->getJellies()[i];
            // A fatal check ends the test at the first bad frame instead of repeating the failure
            // for the rest of the run. The small margin absorbs float rounding.
            ASSERT_GE(jelly.sprite->getScale(), jelly.minScale - 1e-4f);
            ASSERT_LE(jelly.sprite->getScale(), jelly.maxScale + 1e-4f);
            ASSERT_GE(jelly.sprite->getOpacity(), 76);
            // Phase climbs during a pulse, so a value below the first reading means it has started
            // over.
            if (jelly.phase < firstPhases[i]) wrapped = true;
        }
    }
    // A jelly of the slowest speed takes 6 s for one pulse, so in 8 s each wraps at least once.
    EXPECT_TRUE(wrapped);
}

TEST_F(OptionSceneTest, ButtonsDriftCloseToTheirDesignPlaces) {
    startProgram();
    OptionScene* options = open();
    ASSERT_NE(options, nullptr);
    // Holds pointers to the scene's own items, so each frame reads their live state; the
    // coordinates are design places, converted by relativePositionCCP before comparing.
    struct t_place {
        const Util::t_menuItemData* item;
        float x, y;
    };
    const t_place places[] = {{&options->getHomeItem(), 420, 270},
                              {&options->getCreditsItem(), 340, 160},
                              {&options->getControlItem(), 100, 160},
                              {&options->getMusicItem(), 260, 160},
                              {&options->getSoundItem(), 180, 160}};
    for (int frame = 0; frame < 120; ++frame) {
        runFrames(1);
        for (const t_place& place : places) {
            const platform::Vec2 home = Util::relativePositionCCP({place.x, place.y});
            // The base has to stay fixed while only the node moves around it; a drift that shifted
            // the base would escape the radius check below.
            ASSERT_FLOAT_EQ(place.item->base.x, home.x);
            ASSERT_FLOAT_EQ(place.item->base.y, home.y);
            const platform::Vec2 at = place.item->node->getPosition();
            // The straight-line distance counts, not each axis alone: an offset of 3 by 4 is 5
            // from home and needs a radius of about 5.
            ASSERT_LE(std::hypot(at.x - home.x, at.y - home.y), place.item->radius + 1e-3f);
        }
    }
}

TEST_F(OptionSceneTest, OwnListIsDroppedOnceBuiltAndTheToggleIconsStayFindable) {
    startProgram();
    ASSERT_NE(open(), nullptr);
    platform::FrameCache& frames = platform::FrameCache::instance();
    EXPECT_EQ(frames.spriteFrameByName("mp_i_credit.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("icon_controls.png"), nullptr);
    // The toggles swap to these icons after the screen is built, so dropping its list must not
    // take them along.
    for (const char* icon :
         {"mp_i_cntl_vpad.png", "mp_i_cntl_touch.png", "mp_i_music_on.png", "mp_i_music_off.png",
          "mp_i_sounds_on.png", "mp_i_sounds_off.png", "mp_icon_s.png"})
        EXPECT_NE(frames.spriteFrameByName(icon), nullptr) << icon;
}

TEST_F(OptionSceneTest, CreditsButtonLeadsToTheCreditsAndLeavingDropsTheSheetPicture) {
    startProgram();
    OptionScene* options = open();
    ASSERT_NE(options, nullptr);
    // Shows that the picture is cached while the screen is up, which gives the null check after
    // leaving its meaning.
    ASSERT_NE(platform::TextureCache::instance().textureForKey("UIPack004_option.png"), nullptr);
    press(options->getCreditsItem());
    // Runs 20 frames of 0.1 s, 2 s in all, so a one-second fade has finished and the old scene has
    // been let go.
    runPastFade();
    EXPECT_NE(layerOf<CreditsScene>(), nullptr);
    EXPECT_EQ(platform::TextureCache::instance().textureForKey("UIPack004_option.png"), nullptr);
}

TEST_F(OptionSceneTest, HomeButtonLeadsToTheMainMenuWithoutRestartingTheMusic) {
    startProgram();
    OptionScene* options = open();
    ASSERT_NE(options, nullptr);
    // Silence: a menu that restarted its theme would be heard.
    ASSERT_FALSE(player().isBackgroundMusicPlaying());
    press(options->getHomeItem());
    runPastFade();
    EXPECT_NE(layerOf<MainMenuScene>(), nullptr);
    EXPECT_FALSE(player().isBackgroundMusicPlaying());
}

TEST_F(OptionSceneTest, MainMenuOptionsButtonOpensTheOptions) {
    startProgram();
    MainMenuScene* menu = show<MainMenuScene>(MainMenuScene::scene(false));
    ASSERT_NE(menu, nullptr);
    runFrames(5);
    // Goes through the menu's own button and the touch dispatcher, so the route between the two
    // scenes is tested, not just the options scene.
    tap(menu->getButton(MainMenuScene::BUTTON_OPTIONS).node);
    runPastFade();
    EXPECT_NE(layerOf<OptionScene>(), nullptr);
}

}  // namespace
