/*
 * Plays effects and one music track through a single shared SDL_mixer device that is opened on
 * first need. A play call passes through ensureOpen, then resolve, then the mixer's loader;
 * effects stay cached under the name given, while music holds one track at a time. m_open guards
 * the calls that need a running mixer, and m_openFailed keeps later plays from probing for a
 * device again. The two volumes are kept in members, so they can be set while closed and are
 * applied when the device opens.
 */
#include "platform/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"

namespace platform {

namespace {

// Enough for the bursts of overlapping effects a busy stage makes.
constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// Rounds to the nearest mixer step: 0.3 * 128 = 38.4 becomes 38, which fromMixerVolume reads back
// as 0.296875.
int toMixerVolume(float v) {
    if (!(v > 0.0f)) return 0;  // NaN included
    if (v >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

float fromMixerVolume(int v) {
    return static_cast<float>(v) / MIX_MAX_VOLUME;
}

// The sound library's error handler: file, line, function, error code, then a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// While SDL probes for a device, the ALSA library prints every step of a failed probe on stderr
// (eight lines on a machine without a sound card, on every start). Those lines are dropped while
// the device is opened; why it failed still reaches the one line logged for the fallback.
// Where the library is absent there is nothing to silence.
class AlsaErrorsDropped {
public:
    // The library is looked up at run time, so the program does not need it to start. If the
    // library or the symbol is missing, m_set stays null and the destructor has no handler to
    // restore.
    AlsaErrorsDropped() : m_library(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        if (m_library == nullptr) return;
        m_set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(m_library, "snd_lib_error_set_handler"));
        if (m_set != nullptr) m_set(&dropAlsaError);
    }
    ~AlsaErrorsDropped() {
        // m_set points into the library, so it is called before dlclose gives up the handle.
        if (m_set != nullptr) m_set(nullptr);  // the library's own handler again
        if (m_library != nullptr) dlclose(m_library);
    }
    AlsaErrorsDropped(const AlsaErrorsDropped&) = delete;
    AlsaErrorsDropped& operator=(const AlsaErrorsDropped&) = delete;

private:
    void* m_library = nullptr;
    AlsaSetErrorHandler m_set = nullptr;
};

}  // namespace

AudioPlayer& AudioPlayer::instance() {
    static AudioPlayer player;
    return player;
}

AudioPlayer::AudioPlayer() = default;

AudioPlayer::~AudioPlayer() {
    shutdown();
}

// Each flag is set as soon as its layer is up, so after a failure halfway closeDevice undoes just
// the layers that opened.
bool AudioPlayer::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    m_subsystemUp = true;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) return false;
    m_mixerUp = true;
    return true;
}

// Closes in the reverse order of opening. Clearing the flags makes a second call harmless.
void AudioPlayer::closeDevice() {
    if (m_mixerUp) Mix_CloseAudio();
    if (m_subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_mixerUp = false;
    m_subsystemUp = false;
}

bool AudioPlayer::init() {
    if (m_open) return true;
    m_openFailed = false;
    // Decoders are loaded lazily by the mixer anyway; this only makes a missing one visible early.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logLine("AudioPlayer: no MP3 decoder: %s\n", Mix_GetError());
    // Lives until init returns, so it covers both the real attempt and the dummy one.
    const AlsaErrorsDropped quietProbe;
    if (!openDevice()) {
        // Copied because closeDevice and the second attempt can overwrite SDL's error text.
        const std::string reason = SDL_GetError();
        closeDevice();
        // Override priority makes the hint win even over a driver chosen in the environment. The
        // hint is read when the subsystem starts, hence the closeDevice first.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m_forcedDummy = true;
        if (!openDevice()) {
            logLine("AudioPlayer: no audio at all (%s; dummy driver: %s)\n", reason.c_str(), SDL_GetError());
            closeDevice();
            // Without this a later init() would go straight to the dummy driver instead of trying
            // a real device again.
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            m_forcedDummy = false;
            Mix_Quit();
            m_openFailed = true;
            return false;
        }
        logLine("AudioPlayer: no audio device (%s); going on silently\n", reason.c_str());
    }
    m_open = true;
    Mix_AllocateChannels(kChannels);
    // Set after the channels are allocated, since -1 reaches just the channels that exist and new
    // ones start at full volume.
    Mix_Volume(-1, toMixerVolume(m_effectsVolume));
    Mix_VolumeMusic(toMixerVolume(m_musicVolume));
    return true;
}

// Playback is halted before the sounds are freed, and they are freed before the mixer closes.
// Clearing m_reported lets a bad file be logged again after the next opening.
void AudioPlayer::shutdown() {
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [name, chunk] : m_effects) Mix_FreeChunk(chunk);
    m_effects.clear();
    if (m_music != nullptr) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicFile.clear();
    m_reported.clear();
    if (m_open) {
        closeDevice();
        Mix_Quit();
    }
    if (m_forcedDummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    m_forcedDummy = false;
    m_open = false;
    m_openFailed = false;
}

// After a failed init this answers false at once, so a game without audio does not retry the
// device on each sound.
bool AudioPlayer::ensureOpen() {
    return m_open || (!m_openFailed && init());
}

std::string AudioPlayer::getDriverName() const {
    const char* name = m_open ? SDL_GetCurrentAudioDriver() : nullptr;
    return name != nullptr ? name : "";
}

// insert() reports true just for a name not seen before, which is what limits the log to one line.
// `detail` is dereferenced, so pass "" rather than null when there is nothing to add.
void AudioPlayer::reportOnce(const std::string& file, const char* what, const char* detail) {
    if (m_reported.insert(file).second)
        logLine("AudioPlayer: %s %s%s%s\n", what, file.c_str(), *detail ? ": " : "", detail);
}

std::string AudioPlayer::resolve(const std::string& file) {
    FileUtils& files = FileUtils::instance();
    std::string path = file.empty() ? std::string() : files.fullPathForFilename(file);
    if (path.empty()) {
        m_reported.insert(file);  // FileUtils has said why
        return {};
    }
    if (!files.isFileExist(path)) {
        reportOnce(file, "no such sound file", "");
        return {};
    }
    return path;
}

// The cache test comes first because shutdown empties the cache, so a hit implies an open mixer.
// Failures are not cached: a missing file is looked up again on each call, and just its log line
// is held back.
bool AudioPlayer::preloadEffect(const std::string& file) {
    if (m_effects.count(file) != 0) return true;
    if (!ensureOpen()) return false;
    const std::string path = resolve(file);
    if (path.empty()) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        reportOnce(file, "cannot decode", Mix_GetError());
        return false;
    }
    m_effects.emplace(file, chunk);
    return true;
}

void AudioPlayer::unloadEffect(const std::string& file) {
    auto it = m_effects.find(file);
    if (it == m_effects.end()) return;
    Mix_FreeChunk(it->second);  // halts the channels still playing it
    m_effects.erase(it);
}

void AudioPlayer::unloadAllEffects() {
    for (auto& [name, chunk] : m_effects) Mix_FreeChunk(chunk);
    m_effects.clear();
}

int AudioPlayer::playEffect(const std::string& file) {
    if (!preloadEffect(file)) return -1;
    Mix_Chunk* chunk = m_effects.find(file)->second;
    // Channel -1 asks for a free one. The last argument counts repeats, so 0 plays once, unlike
    // the count given to Mix_PlayMusic.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Group -1 means all channels. The halted channel is then named explicitly, so the new
        // sound takes exactly that slot.
        int oldest = Mix_GroupOldest(-1);
        if (oldest < 0) return -1;
        Mix_HaltChannel(oldest);
        channel = Mix_PlayChannel(oldest, chunk, 0);
    }
    return channel;
}

void AudioPlayer::stopAllEffects() {
    if (m_open) Mix_HaltChannel(-1);
}

bool AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    if (!ensureOpen()) return false;
    // The new track is loaded before the old one is freed, which is why a failed load leaves the
    // old one playing. The same name skips loading and just restarts the track in memory.
    if (m_music == nullptr || file != m_musicFile) {
        const std::string path = resolve(file);
        if (path.empty()) return false;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (music == nullptr) {
            reportOnce(file, "cannot decode", Mix_GetError());
            return false;
        }
        if (m_music != nullptr) {
            Mix_HaltMusic();
            Mix_FreeMusic(m_music);
        }
        m_music = music;
        m_musicFile = file;
    }
    // Mix_PlayMusic counts plays, not repeats: 1 is once, -1 forever.
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
        logLine("AudioPlayer: cannot play %s: %s\n", file.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

// Without release the track stays loaded, so playing the same file again needs no new load.
void AudioPlayer::stopBackgroundMusic(bool release) {
    if (m_open) Mix_HaltMusic();
    if (release && m_music != nullptr) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicFile.clear();
    }
}

void AudioPlayer::pauseAll() {
    if (!m_open) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void AudioPlayer::resumeAll() {
    if (!m_open) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

// NaN is replaced before the clamp, because std::clamp would let it through. The member keeps the
// exact value, while the mixer gets the rounded one.
void AudioPlayer::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (m_open) Mix_Volume(-1, toMixerVolume(m_effectsVolume));
}

float AudioPlayer::getEffectsVolume() const {
    // Mix_Volume(-1, -1) is the average over the channels, which all share one level.
    return fromMixerVolume(m_open ? Mix_Volume(-1, -1) : toMixerVolume(m_effectsVolume));
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (m_open) Mix_VolumeMusic(toMixerVolume(m_musicVolume));
}

// While closed, the stored level takes the same rounding, so the answer does not change when the
// device opens.
float AudioPlayer::getBackgroundMusicVolume() const {
    return fromMixerVolume(m_open ? Mix_VolumeMusic(-1) : toMixerVolume(m_musicVolume));
}

// Sorted because the hash map's own order is unspecified.
std::vector<std::string> AudioPlayer::getLoadedEffects() const {
    std::vector<std::string> names;
    names.reserve(m_effects.size());
    for (const auto& [name, chunk] : m_effects) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Mix_PlayingMusic stays nonzero for a paused track, so the pause state has to be asked
// separately.
bool AudioPlayer::isBackgroundMusicPlaying() const {
    return m_open && m_music != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

bool AudioPlayer::isBackgroundMusicPaused() const {
    return m_open && m_music != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0;
}

int AudioPlayer::getPlayingEffectCount() const {
    return m_open ? Mix_Playing(-1) : 0;
}

int AudioPlayer::getPausedEffectCount() const {
    return m_open ? Mix_Paused(-1) : 0;
}

// Passing -1 asks for the count without changing it.
int AudioPlayer::getChannelCount() const {
    return m_open ? Mix_AllocateChannels(-1) : 0;
}

}  // namespace platform
