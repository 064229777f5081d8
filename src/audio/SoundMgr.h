// The one place where the game names its sounds: music, in-game effects and interface sounds by
// id, turned into file names and handed to the platform's audio player, with the profile's two
// volumes and the in-game effects loaded only around a game.
// Does not decode, mix, fade or queue anything: the audio player plays what it is given.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "src/app/Singleton.h"

enum MUSIC_TYPE : int32_t {
    MUSIC_NONE = -1,
    MUSIC_THEME = 0,
    MUSIC_STAGE_BLUE,    // planet 10000
    MUSIC_STAGE_BONUS,   // planet 10001
    MUSIC_STAGE_GREEN,   // planet 10002
    MUSIC_STAGE_ORANGE,  // planet 10003
    MUSIC_STAGE_PURPLE,  // planet 10004
    MUSIC_BOSS_BLUE,
    MUSIC_BOSS_GREEN,
    MUSIC_BOSS_ORANGE,
    MUSIC_BOSS_PURPLE,
    MUSIC_TRAVEL,
    MUSIC_GAME_OVER,
    MUSIC_COMIC,
    MUSIC_TYPE_COUNT,
};

enum SFX_TYPE : int32_t {
    SFX_CIRCLE = 0,
    SFX_PURPLE_BALL,
    SFX_SMALL_BULLET_HIT,
    SFX_BOSS_DIE,
    SFX_FIRE_BALL_CRUSH,
    SFX_SHOOT_FIRE_BALL,
    SFX_SHOOT_LIGHTNING,
    SFX_BOSS_SPIKE,
    SFX_BLIP_1,  // 8 to 11 share one file
    SFX_BLIP_2,
    SFX_BLIP_3,
    SFX_BLIP_4,
    SFX_BULBIES_HIT,
    SFX_ELECTRIC_CHAIN,
    SFX_BULBIES_HIT_TO_FREEZE,
    SFX_BOSS_SPIKE_2,  // the file of 7
    SFX_BOUNCE_BY_OBSTACLE,
    SFX_BREAKING_THE_SHELL,
    SFX_MORVALIND_DIE,
    SFX_PICK_UP_POWER,
    SFX_SPAWN_THE_BABIES,
    SFX_GETTING_LIFE,
    SFX_GETTING_SHIELD,
    SFX_HIT_BY_MONSTER,
    SFX_HIT_BY_QUEEN_BULLET,
    SFX_JUMPING_INTO_SEAL_ZONE,
    SFX_JUMPING_OUT,
    SFX_LEAVING_SEAL_ZONE,
    SFX_BLIP_094,
    SFX_POWERTAIL_HIT,
    SFX_WING_SIGNAL,
    SFX_WING_SIGNAL_ON,
    SFX_SHIELD_BREAK,
    SFX_BLIP_080,
    SFX_BLIP_144,
    SFX_SHOOTING_WATER_BULLET,
    SFX_LAST_10_SECOND,
    SFX_MONSTER_HIVE_DESTROYING,
    SFX_MONSTER_HIVE_SHAKING,
    SFX_ORANGE_EGG_BULLET,
    SFX_RED_EGG_BULLET,
    SFX_SHIELD_KEY_STAR_BREAKING,
    SFX_OUTER_WORLD_HIT_BUBBLE,
    SFX_SHOOTING_WATER_MOVING,
    SFX_WATER_BULLET_CRUSHED,
    SFX_WAVE,
    SFX_NET_WAVE,
    SFX_NET_SPAWN,
    SFX_TORPEDO_EXPLODE,
    SFX_TORPEDO_PICKUP,
    SFX_TYPE_COUNT,
};

enum UI_SFX_TYPE : int32_t {
    UI_SFX_BUTTON = 0,  // every menu button
    UI_SFX_PLAY = 1,    // the buttons that start a game
    UI_SFX_TYPE_COUNT,
};

class SoundMgr : public Singleton<SoundMgr>, public platform::Ref {
public:
    SoundMgr();
    ~SoundMgr() override;

    // Never scheduled; does nothing.
    virtual void update(float dt);

    // Preloads the interface sounds and remembers the profile's music volume.
    void init();
    void preLoadInGameEffect();
    void unloadAllInGameEffect();
    // Once, not looping. Ids outside their table are ignored.
    void playEffect(SFX_TYPE id);
    void playEffect(UI_SFX_TYPE id);
    // Looping, in place of the current track; ids outside the table (MUSIC_NONE too) are
    // ignored and leave the current track playing.
    void playMusic(MUSIC_TYPE id);
    void stopAllEffect();
    void pauseAll();
    void unpauseAll();
    // Applies the profile's volumes. A music volume that changed to 0 stops and releases the
    // track; one that changed to full starts the theme when restartMusic is set.
    void updateSetting(bool restartMusic);
    // Music is not preloaded, so nothing audible happens.
    void preloadByStage(int32_t planetId);

    // The stage and boss music of a planet id (the bonus planet has no boss music); MUSIC_NONE
    // for other ids.
    static MUSIC_TYPE getStageMusic(int32_t planetId);
    static MUSIC_TYPE getBossMusic(int32_t planetId);

    // The file of an id; empty outside the table.
    const std::string& getMusicFile(int32_t id) const;
    const std::string& getEffectFile(int32_t id) const;
    const std::string& getUIEffectFile(int32_t id) const;
    float getRememberedMusicVolume() const { return m_musicVolume; }

private:
    std::array<std::string, MUSIC_TYPE_COUNT> m_musicTable;
    std::array<std::string, SFX_TYPE_COUNT> m_effectTable;
    std::array<std::string, UI_SFX_TYPE_COUNT> m_uiEffectTable;
    float m_musicVolume = 1.0f;
};
