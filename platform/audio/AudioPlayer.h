// Plays sounds through SDL2_mixer: short effects cached by file name, any number overlapping,
// one background track, pause and resume of everything, two volumes from 0 to 1.
// Does not decide which sound a game event makes, and does not fade, queue or preload music.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

class AudioPlayer {
public:
    static AudioPlayer& instance();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Opens the audio device. When none opens, SDL's silent "dummy" driver takes its place (one
    // logged line) and everything goes on without sound. True when the mixer is open. Loading
    // and playing open it on demand; after a failure only an explicit init() tries again.
    bool init();
    // Frees every effect and the music and closes the mixer; the next use opens it again.
    // Volumes are kept. Call before SDL_Quit.
    void shutdown();
    bool isOpen() const { return m_open; }
    // The SDL driver in use ("dummy" after a fallback); empty while closed.
    std::string getDriverName() const;

    // File names resolve through FileUtils and key the cache as given. A missing or undecodable
    // file logs one line (once per name) and is skipped.
    bool preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void unloadAllEffects();
    // Plays once on a free channel (when all are busy the oldest effect makes room); loads the
    // file first when it was not preloaded. The channel, or -1 when nothing plays.
    int playEffect(const std::string& file);
    void stopAllEffects();

    // Starts the file from its beginning in place of the current track (the same file restarts).
    // A file that cannot be loaded leaves the current track as it is.
    bool playBackgroundMusic(const std::string& file, bool loop = true);
    // Halts the track; with release, frees it too, so no file is current any more.
    void stopBackgroundMusic(bool release = true);

    // Effects and music together.
    void pauseAll();
    void resumeAll();

    // 0..1, mapped to the mixer's 0..128; the getters read the mixer back, so they answer the
    // level it really uses (quantised to 1/128).
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    // State, as the mixer reports it.
    bool isEffectLoaded(const std::string& file) const { return m_effects.count(file) != 0; }
    std::vector<std::string> getLoadedEffects() const;  // sorted
    // The track loaded now (playing, paused, or stopped without release); empty when none.
    const std::string& getCurrentMusicFile() const { return m_musicFile; }
    bool isBackgroundMusicPlaying() const;  // playing and not paused
    bool isBackgroundMusicPaused() const;
    int getPlayingEffectCount() const;  // paused ones included
    int getPausedEffectCount() const;
    int getChannelCount() const;

private:
    AudioPlayer();
    bool ensureOpen();
    bool openDevice();
    void closeDevice();
    // The full path of an existing file, or empty (logged once per name).
    std::string resolve(const std::string& file);
    void reportOnce(const std::string& file, const char* what, const char* detail);

    std::unordered_map<std::string, Mix_Chunk*> m_effects;
    std::unordered_set<std::string> m_reported;
    _Mix_Music* m_music = nullptr;
    std::string m_musicFile;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    bool m_open = false;
    bool m_openFailed = false;
    bool m_subsystemUp = false;
    bool m_mixerUp = false;
    bool m_forcedDummy = false;
};

}  // namespace platform
