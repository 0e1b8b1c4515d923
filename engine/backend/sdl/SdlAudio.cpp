#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

bool g_mixerOpen = false;  // SDL_mixer is one device per process

// Frames a mix buffer holds: 1024 (23 ms).
constexpr int kDeviceBufferFrames = 1024;

// Keeps what the sound libraries print to stderr out of the terminal while it lives: without a
// card alsa-lib writes eight lines of its own, and the reason reaches us through SDL_GetError.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// Without /dev/snd, ALSA has no card to open, and trying it costs about a tenth of a second at
// start: closing SDL's audio waits for ALSA's device watcher thread, which checks every 100 ms.
// Only the sound servers (which may play over the network) are tried then. A driver named in
// SDL_AUDIODRIVER is always tried as asked.
const char* deviceDrivers() {
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER)) return nullptr;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec) || ec) return nullptr;
    return "pipewire,pulseaudio";
}

// SDL_AUDIODRIVER=dummy (the tests and benchmarks under a virtual display): no device wanted.
bool silentAsked() {
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    return hint && SDL_strcasecmp(hint, "dummy") == 0;
}

// Opens the mixer on a sound device; false, with a warning, when none opens.
bool openMixer(Log& log) {
    bool opened = false;
    {
        QuietStderr quiet;
        const char* drivers = deviceDrivers();
        if (drivers) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers, SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            opened = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2,
                                   kDeviceBufferFrames) == 0;
            if (!opened) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (drivers) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!opened)
        log.warning(std::string("No sound device (") + SDL_GetError() +
                    "); the game runs without sound");
    return opened;
}

class SdlAudioBackend final : public AudioBackend {
  public:
    explicit SdlAudioBackend(Log& log) : log_(log) {
        int channels = 2;
        Mix_QuerySpec(&frequency_, &format_, &channels);
        channels_ = channels;
        frameBytes_ = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
        busy_.assign(static_cast<std::size_t>(Mix_AllocateChannels(16)), false);
        Mix_SetPostMix(countMixed, this);
    }
    ~SdlAudioBackend() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [id, v] : voices_)
            freeChunk(v);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixerOpen = false;
    }

    std::string_view name() const override { return "sdl"; }
    int sampleRate() const override { return frequency_; }
    long long mixedFrames() const override { return mixed_.load(std::memory_order_relaxed); }

    VoiceId start(const AudioClipPtr& clip, const VoiceStart& how) override {
        if (!clip) return 0;
        const int pitchKey =
            static_cast<int>(std::lround(std::clamp(how.pitch, -3.0f, 3.0f) * 100));
        Voice v;
        v.clock.length = clip->length();
        v.clock.rate = std::abs(pitchKey) / 100.0;
        v.clock.loop = how.loop;
        v.clock.position = std::clamp(how.at, 0.0, v.clock.length);
        v.clock.paused = how.paused;
        v.volume = how.volume;
        if (pitchKey != 0) v.pcm = converted(clip, pitchKey);
        if (v.pcm && v.pcm->frames == 0) v.pcm.reset();
        if (!v.pcm)
            v.clock.loop = false;  // nothing to hear: ends with its clock, or never (pitch 0)
        const VoiceId id = ++next_;
        Voice& placed = voices_.emplace(id, std::move(v)).first->second;
        if (placed.pcm && !placed.clock.paused && !startChannel(placed)) {
            voices_.erase(id);
            return 0;
        }
        return id;
    }

    void stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        release(it->second);
        voices_.erase(it);
    }

    void setPaused(VoiceId voice, bool paused) override {
        auto it = voices_.find(voice);
        if (it == voices_.end() || it->second.clock.paused == paused) return;
        Voice& v = it->second;
        v.clock.paused = paused;
        if (v.channel >= 0) {
            paused ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
        } else if (!paused && v.pcm && !startChannel(v)) {
            stop(voice);  // sought while paused and the channel could not start again
        }
    }

    void setVolume(VoiceId voice, float volume) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        it->second.volume = volume;
        if (it->second.channel >= 0) Mix_Volume(it->second.channel, mixVolume(volume));
    }

    // The mixer cannot move a playing chunk: the channel starts again from the new place (a
    // paused voice when it resumes).
    void seek(VoiceId voice, double seconds) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        Voice& v = it->second;
        v.clock.position = std::clamp(seconds, 0.0, v.clock.length);
        v.clock.ended = false;
        if (!v.pcm) return;
        release(v);
        if (!v.clock.paused && !startChannel(v)) stop(voice);
    }

    bool alive(VoiceId voice) const override { return voices_.count(voice) != 0; }

    double position(VoiceId voice) const override {
        auto it = voices_.find(voice);
        return it == voices_.end() ? 0 : it->second.clock.position;
    }

    void update(double dt) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            v.clock.advance(dt);
            // The mixer decides when a sound with audio ends; the clock only for those without.
            const bool ended = v.channel >= 0 ? !Mix_Playing(v.channel) : (!v.pcm && v.clock.ended);
            if (ended) {
                release(v);
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
        dropUnusedPcm();
    }

  private:
    // A clip in the device format at one pitch.
    struct Pcm {
        std::vector<Uint8> bytes;
        std::size_t frames = 0;
    };
    struct Voice {
        VoiceClock clock;
        float volume = 1;
        std::shared_ptr<const Pcm> pcm;
        std::vector<Uint8> rotated;  // a loop started part-way: the clip turned to start there
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
    };
    struct CacheEntry {
        std::weak_ptr<const AudioClip> clip;  // the address alone may be a new clip's
        std::shared_ptr<const Pcm> pcm;
    };

    // On the audio thread, after each mix buffer: the only thing it touches is the counter.
    static void SDLCALL countMixed(void* self, Uint8*, int bytes) {
        auto* me = static_cast<SdlAudioBackend*>(self);
        me->mixed_.fetch_add(bytes / static_cast<int>(me->frameBytes_), std::memory_order_relaxed);
    }

    static int mixVolume(float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    std::shared_ptr<const Pcm> converted(const AudioClipPtr& clip, int pitchKey) {
        const auto key = std::make_pair(clip.get(), pitchKey);
        if (auto it = cache_.find(key); it != cache_.end()) {
            if (it->second.clip.lock() == clip) return it->second.pcm;
            cache_.erase(it);
        }
        // Playing at speed p is playing the samples as if recorded at p times their rate.
        const int sourceRate = std::max(
            1, static_cast<int>(std::lround(clip->sampleRate() * std::abs(pitchKey) / 100.0)));
        std::vector<std::int16_t> samples = clip->samples();
        if (pitchKey < 0) {
            const std::size_t ch = static_cast<std::size_t>(clip->channels());
            for (std::size_t a = 0, b = clip->frames(); a + 1 < b; ++a, --b)
                std::swap_ranges(samples.begin() + a * ch, samples.begin() + (a + 1) * ch,
                                 samples.begin() + (b - 1) * ch);
        }
        auto pcm = std::make_shared<Pcm>();
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, clip->channels(), sourceRate,
                                                     format_, channels_, frequency_);
        if (!stream) return nullptr;
        // The stream keeps back the last stretch of its output even after a flush, so it gets
        // silence behind the clip and the output is cut to the clip's true length.
        const std::size_t frames = clip->frames();
        samples.resize(samples.size() + 2048 * static_cast<std::size_t>(clip->channels()), 0);
        SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * 2));
        SDL_AudioStreamFlush(stream);
        Uint8 piece[16384];
        for (int got; (got = SDL_AudioStreamGet(stream, piece, sizeof piece)) > 0;)
            pcm->bytes.insert(pcm->bytes.end(), piece, piece + got);
        SDL_FreeAudioStream(stream);
        const auto wanted = static_cast<std::size_t>(
            std::llround(static_cast<double>(frames) * frequency_ / sourceRate));
        pcm->frames = std::min(wanted, pcm->bytes.size() / frameBytes_);
        pcm->bytes.resize(pcm->frames * frameBytes_);
        cache_[key] = CacheEntry{clip, pcm};
        return pcm;
    }

    // Keeps the cache to clips still alive and pitches still heard, once it has grown.
    void dropUnusedPcm() {
        if (cache_.size() <= 64) return;
        std::erase_if(cache_, [](const auto& e) {
            return e.second.clip.expired() || e.second.pcm.use_count() == 1;
        });
    }

    int freeChannel() {
        auto it = std::find(busy_.begin(), busy_.end(), false);
        if (it != busy_.end()) return static_cast<int>(it - busy_.begin());
        const int had = static_cast<int>(busy_.size());
        const int now = Mix_AllocateChannels(std::max(16, had * 2));
        if (now <= had) return -1;
        busy_.resize(static_cast<std::size_t>(now), false);
        return had;
    }

    // Starts the voice's channel at its clock's position.
    bool startChannel(Voice& v) {
        const Pcm& pcm = *v.pcm;
        const double fraction = v.clock.length > 0 ? v.clock.position / v.clock.length : 0;
        const std::size_t offset =
            std::min(pcm.frames - 1, static_cast<std::size_t>(std::llround(fraction * pcm.frames)));
        Uint8* data = const_cast<Uint8*>(pcm.bytes.data()) + offset * frameBytes_;
        std::size_t bytes = (pcm.frames - offset) * frameBytes_;
        if (v.clock.loop && offset > 0) {
            v.rotated.assign(pcm.bytes.begin() + static_cast<std::ptrdiff_t>(offset * frameBytes_),
                             pcm.bytes.end());
            v.rotated.insert(v.rotated.end(), pcm.bytes.begin(),
                             pcm.bytes.begin() + static_cast<std::ptrdiff_t>(offset * frameBytes_));
            data = v.rotated.data();
            bytes = v.rotated.size();
        }
        v.chunk = Mix_QuickLoad_RAW(data, static_cast<Uint32>(bytes));
        const int channel = v.chunk ? freeChannel() : -1;
        if (channel >= 0) {
            Mix_Volume(channel, mixVolume(v.volume));
            if (Mix_PlayChannel(channel, v.chunk, v.clock.loop ? -1 : 0) == channel) {
                busy_[static_cast<std::size_t>(channel)] = true;
                v.channel = channel;
                return true;
            }
        }
        log_.warning(std::string("A sound could not start: ") + SDL_GetError());
        freeChunk(v);
        return false;
    }

    void release(Voice& v) {
        if (v.channel >= 0) {
            Mix_HaltChannel(v.channel);
            busy_[static_cast<std::size_t>(v.channel)] = false;
            v.channel = -1;
        }
        freeChunk(v);
    }

    static void freeChunk(Voice& v) {
        if (v.chunk) Mix_FreeChunk(v.chunk);  // the chunk only points at the samples
        v.chunk = nullptr;
        v.rotated.clear();
    }

    Log& log_;
    int frequency_ = MIX_DEFAULT_FREQUENCY;
    Uint16 format_ = MIX_DEFAULT_FORMAT;
    int channels_ = 2;
    std::size_t frameBytes_ = 4;
    std::unordered_map<VoiceId, Voice> voices_;
    std::map<std::pair<const AudioClip*, int>, CacheEntry> cache_;
    std::vector<bool> busy_;
    VoiceId next_ = 0;
    std::atomic<long long> mixed_{0};
};

}  // namespace

bool installSdlAudio(Engine& engine) {
    if (g_mixerOpen) {
        engine.log().error("Sound is off: another engine holds the mixer");
        return false;
    }
    // Without a device the engine's silent backend stays: the same voice states, and no mixing
    // thread. (SDL's dummy driver mixed into nothing at a few percent of a core, and closing it
    // waited out its sleeps, up to 50 ms at every quit.)
    if (silentAsked()) {
        engine.log().info("Sound: off (SDL_AUDIODRIVER=dummy)");
        return false;
    }
    if (!openMixer(engine.log())) return false;
    g_mixerOpen = true;
    auto backend = std::make_unique<SdlAudioBackend>(engine.log());
    engine.log().info(std::string("Sound: ") + SDL_GetCurrentAudioDriver() + " driver, " +
                      std::to_string(backend->sampleRate()) + " Hz");
    engine.service<AudioService>().setBackend(std::move(backend));
    return true;
}

}  // namespace engine
