/*
 * Turns sound ids into file names and passes them to the platform's audio player. The constructor
 * fills three member tables from the constant lists below, and the play, preload and lookup calls
 * read those tables. The only state that changes later is the remembered music level: init takes
 * it from the profile, and updateSetting compares against it to decide whether a track must stop
 * or start, so init comes first. Ids outside a table are dropped before they reach the player.
 */
#include "src/audio/SoundMgr.h"

#include "platform/audio/AudioPlayer.h"
#include "src/progress/UserPref.h"

namespace {

// Indexed by MUSIC_TYPE, so the order must follow the enum. The digit in a name is not the planet
// id: MUSIC_STAGE_BLUE (1), chosen for planet 10000, is the Planet_4 file. A list one entry short
// would still compile and leave a null pointer, which the constructor must not turn into a
// std::string.
constexpr const char* kMusicFiles[MUSIC_TYPE_COUNT] = {
    "Morvalind_opt2_Theme.mp3",
    "Morvalind_gameplay_Planet_4.mp3",
    "Moster's_Base_music_90s.mp3",
    "Morvalind_gameplay_Planet_2.mp3",
    "Morvalind_gameplay_Planet_3.mp3",
    "Morvalind_gameplay_Planet_1.mp3",
    "Morvalind_Planet_4_intense_30s.mp3",
    "Morvalind_Planet_2_intense_30s.mp3",
    "Morvalind_Planet_3_intense_30s.mp3",
    "Morvalind_Planet_1_intense_30s.mp3",
    "Morvalind_Travel_to_Zone_15s.mp3",
    "Morvalind_Game_Over.mp3",
    "Morvalind_Comic_intro_10s_music2.mp3",
};

constexpr const char* kEffectFiles[SFX_TYPE_COUNT] = {
    "circle.wav",
    "purple_ball.wav",
    "small_bullet_hit.wav",
    "boss_die.wav",
    "fire_ball_crush.wav",
    "shoot_fire_ball.wav",
    "shoot_the_lightnin.wav",
    "boss_spike.wav",
    "28911__quibbet__btn101.wav",
    "28911__quibbet__btn101.wav",
    "28911__quibbet__btn101.wav",
    "28911__quibbet__btn101.wav",
    "bulbies_hit.wav",
    "electric_chain.wav",
    "bulbies_hit_to_freeze.wav",
    "boss_spike.wav",
    "bounce_by_obstacle.wav",
    "breaking_the_shell.wav",
    "morvalind_die.wav",
    "pick_up_power.wav",
    "spawn_the_babies.wav",
    "getting_life.wav",
    "getting_shield.wav",
    "hit_by_monster.wav",
    "hit_by_queen_bullet.wav",
    "jumping_into_seal_zone.wav",
    "jumping_out.wav",
    "leaving_seal_zone.wav",
    "28904__quibbet__btn094.wav",
    "powertail_hit.wav",
    "morvalind_wing_signal.wav",
    "wing_signal_on_the_morvalin.wav",
    "shield_break.wav",
    "28890__quibbet__btn080.wav",
    "28954__quibbet__btn144.wav",
    "shooting_water_bullet.wav",
    "last_10_second.wav",
    "monster_hive_destroying.wav",
    "monster_hive_shaking.wav",
    "orange_egg_bullet.wav",
    "red_egg_bullet.wav",
    "shield_key_star_breaking.wav",
    "outer_world_hit_bubble.wav",
    "shooting_water_moving.wav",
    "water_bullet_crushed.wav",
    "wave.wav",
    "net_wave.wav",
    "net_spawn.wav",
    "torpedo_explode.wav",
    "torpedo_pickup.wav",
};

constexpr const char* kUIEffectFiles[UI_SFX_TYPE_COUNT] = {
    "press_the_other_button.wav",
    "press_the_play_button.wav",
};

// Has static lifetime because the getters return references; a temporary string would dangle.
const std::string kNoFile;

platform::AudioPlayer& player() {
    return platform::AudioPlayer::instance();
}

}  // namespace

SoundMgr::SoundMgr() {
    for (int i = 0; i < MUSIC_TYPE_COUNT; ++i) m_musicTable[static_cast<size_t>(i)] = kMusicFiles[i];
    for (int i = 0; i < SFX_TYPE_COUNT; ++i) m_effectTable[static_cast<size_t>(i)] = kEffectFiles[i];
    for (int i = 0; i < UI_SFX_TYPE_COUNT; ++i) m_uiEffectTable[static_cast<size_t>(i)] = kUIEffectFiles[i];
}

SoundMgr::~SoundMgr() = default;

void SoundMgr::update(float dt) {
    (void)dt;
}

void SoundMgr::init() {
    for (const std::string& file : m_uiEffectTable) player().preloadEffect(file);
    // Stores the level only; the player's volumes are set in updateSetting.
    m_musicVolume = static_cast<float>(UserPref::Instance()->getMusicVol()) / 100.0f;
}

void SoundMgr::preLoadInGameEffect() {
    // Goes by id, not by distinct file, so a name shared by four ids is passed four times;
    // unloadAllInGameEffect walks the table the same way.
    for (const std::string& file : m_effectTable) player().preloadEffect(file);
}

void SoundMgr::unloadAllInGameEffect() {
    for (const std::string& file : m_effectTable) player().unloadEffect(file);
}

void SoundMgr::playEffect(SFX_TYPE id) {
    // Tested before the cast, since a negative id would become a huge index as size_t.
    if (id < 0 || id >= SFX_TYPE_COUNT) return;
    player().playEffect(m_effectTable[static_cast<size_t>(id)]);
}

void SoundMgr::playEffect(UI_SFX_TYPE id) {
    if (id < 0 || id >= UI_SFX_TYPE_COUNT) return;
    player().playEffect(m_uiEffectTable[static_cast<size_t>(id)]);
}

void SoundMgr::playMusic(MUSIC_TYPE id) {
    // Lets callers pass on a getStageMusic or getBossMusic result unchecked: getBossMusic(10001)
    // is MUSIC_NONE (-1) and returns here.
    if (id < 0 || id >= MUSIC_TYPE_COUNT) return;
    player().playBackgroundMusic(m_musicTable[static_cast<size_t>(id)], true);
}

void SoundMgr::stopAllEffect() {
    player().stopAllEffects();
}

void SoundMgr::pauseAll() {
    player().pauseAll();
}

void SoundMgr::unpauseAll() {
    player().resumeAll();
}

void SoundMgr::updateSetting(bool restartMusic) {
    UserPref* profile = UserPref::Instance();
    // The stored values are 0 or 100, so both levels are 0 or 1.
    const float effects = static_cast<float>(profile->getEffectVol()) / 100.0f;
    const float music = static_cast<float>(profile->getMusicVol()) / 100.0f;
    player().setEffectsVolume(effects);
    player().setBackgroundMusicVolume(music);
    // Exact comparison works because 0 / 100.0f and 100 / 100.0f give exactly 0 and 1. It follows
    // the two setters, so a changed effects level is applied even when the music level stays the
    // same.
    if (music == m_musicVolume) return;
    if (music <= 0.0f) {
        player().stopBackgroundMusic(true);
    } else if (music >= 1.0f && restartMusic) {
        // Without restartMusic the new level is still remembered below, so a later call at that
        // level returns early and starts nothing.
        playMusic(MUSIC_THEME);
    }
    m_musicVolume = music;
}

void SoundMgr::preloadByStage(int32_t planetId) {
    (void)planetId;
}

MUSIC_TYPE SoundMgr::getStageMusic(int32_t planetId) {
    switch (planetId) {
        case 10000:
            return MUSIC_STAGE_BLUE;
        case 10001:
            return MUSIC_STAGE_BONUS;
        case 10002:
            return MUSIC_STAGE_GREEN;
        case 10003:
            return MUSIC_STAGE_ORANGE;
        case 10004:
            return MUSIC_STAGE_PURPLE;
        default:
            return MUSIC_NONE;
    }
}

MUSIC_TYPE SoundMgr::getBossMusic(int32_t planetId) {
    switch (planetId) {
        case 10000:
            return MUSIC_BOSS_BLUE;
        case 10002:
            return MUSIC_BOSS_GREEN;
        case 10003:
            return MUSIC_BOSS_ORANGE;
        case 10004:
            return MUSIC_BOSS_PURPLE;
        default:
            return MUSIC_NONE;
    }
}

const std::string& SoundMgr::getMusicFile(int32_t id) const {
    if (id < 0 || id >= MUSIC_TYPE_COUNT) return kNoFile;
    // The reference stays valid as long as this object, since the tables are written only in the
    // constructor.
    return m_musicTable[static_cast<size_t>(id)];
}

const std::string& SoundMgr::getEffectFile(int32_t id) const {
    if (id < 0 || id >= SFX_TYPE_COUNT) return kNoFile;
    return m_effectTable[static_cast<size_t>(id)];
}

const std::string& SoundMgr::getUIEffectFile(int32_t id) const {
    if (id < 0 || id >= UI_SFX_TYPE_COUNT) return kNoFile;
    return m_uiEffectTable[static_cast<size_t>(id)];
}
