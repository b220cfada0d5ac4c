/*
 * Plays sources through SDL_mixer channels. play() records a voice, begin() gives it a decoded
 * chunk and a channel once it is due, and advance() moves the clock and has follow() keep the
 * channel in step with its source until release() hands the channel back. Voices hold bare
 * pointers to chunks owned by chunks_, so a chunk has to outlive every channel that reads it. A
 * voice without a channel is timed by the device clock alone.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LateLibrary.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace pb {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// About 23 ms at 44.1 kHz: short enough that a tap sounds with the touch.
constexpr int kBufferFrames = 1024;
constexpr int kFirstMixerChannels = 16;
// A header length this far from the decoded one puts waits built on it out of step.
constexpr double kLengthTolerance = 0.05;
// Device time is a sum of frame times: allow for its rounding when a delay falls due.
constexpr double kTimeEpsilon = 1e-6;

// Set only by a device that opened the mixer and cleared by that device's destructor; one that was
// refused keeps mixerOpen_ false and so never clears it.
bool mixerTaken = false;

// SDL_mixer and the codec libraries it brings (about 10 ms of loading) are loaded when the
// first sound device opens, after the first frame, rather than when the program starts.
#define PB_MIXER_FUNCTIONS(F)                                                                                   \
    F(Mix_OpenAudio) F(Mix_QuerySpec) F(Mix_Init) F(Mix_Quit) F(Mix_CloseAudio) F(Mix_HaltChannel)              \
    F(Mix_LoadWAV_RW) F(Mix_FreeChunk) F(Mix_Volume) F(Mix_PlayChannel) F(Mix_Playing) F(Mix_ExpireChannel) \
    F(Mix_AllocateChannels) F(Mix_Pause) F(Mix_Resume)

PB_LATE_FUNCTIONS(Mixer, PB_MIXER_FUNCTIONS)

const Mixer& mixer() {
    // Loaded once, on the first call. A failed load is kept too, so the dummy driver attempt then
    // fails for the same reason.
    static const Mixer loaded = Mixer::load("SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
    return loaded;
}

// Clamps to 0..1 and scales to the mixer's whole steps: 0.3 of 128 is 38.4, given as 38.
int mixerVolume(float volume) {
    const float v = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // also catches NaN
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* c) const { mixer().Mix_FreeChunk(c); }

SdlAudioDevice::SdlAudioDevice() {
    if (mixerTaken) {
        log::error("a sound device is already open; this one plays every clip as silence");
        return;
    }
    std::string why;
    bool opened = openMixer(why);
    if (!opened) {
        log::info("no sound device opened ({}); falling back to SDL's dummy audio driver", why);
        // Override priority is needed for the hint to win over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = openMixer(why);
        // The next device tries the real driver again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!opened) {
        log::error("no sound device opened, not even SDL's dummy driver ({}); every clip plays as silence", why);
        return;
    }
    mixerTaken = mixerOpen_ = true;

    Uint16 format = 0;
    int channels = 0;
    mixer().Mix_QuerySpec(&frequency_, &format, &channels);
    // Taken from what was opened, which can differ from what was asked for. 16-bit stereo gives 16
    // / 8 * 2 = 4 bytes.
    bytesPerFrame_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "unknown";
    if ((mixer().Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log::error("Ogg Vorbis decoding is not available ({}); OGG clips play as silence", Mix_GetError());
    // The loader runs on the decoding thread. The 1 makes the mixer close the file, whether or not
    // it decodes.
    decoder_ = std::make_unique<ClipDecoder>(
        [](const std::string& path) {
            SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
            return file ? mixer().Mix_LoadWAV_RW(file, 1) : nullptr;
        },
        [](Mix_Chunk* chunk) { mixer().Mix_FreeChunk(chunk); });
    log::info("sound: SDL_mixer on the \"{}\" audio driver, {} Hz, {} channels", driver_, frequency_, channels);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!mixerOpen_) return;
    // The order matters: the decoder's callbacks use the mixer, so it goes first; channels halt
    // before the chunks they read are freed; and the mixer closes before SDL's audio is let go.
    decoder_.reset();
    mixer().Mix_HaltChannel(-1);
    voices_.clear();
    chunks_.clear();
    mixer().Mix_CloseAudio();
    mixer().Mix_Quit();
    audio_.reset();
    mixerTaken = false;
}

// Each failure fills `why` and lets go of SDL's audio. SDL picks its driver when audio starts, so
// a second attempt can only follow a changed driver hint after that.
bool SdlAudioDevice::openMixer(std::string& why) {
    if (!mixer().error.empty()) {
        why = mixer().error;
        return false;
    }
    audio_.emplace(SDL_INIT_AUDIO);
    if (!audio_->ok()) {
        why = audio_->error();
        audio_.reset();
        return false;
    }
    if (mixer().Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        why = Mix_GetError();
        audio_.reset();
        return false;
    }
    return true;
}

// Stopping first keeps each source to one voice; a null clip therefore just stops the source. At
// device time 10, a 2 s clip with a delay of 0.5 is due at 10.5 and, if silent, ends at 12.5.
void SdlAudioDevice::play(AudioSource& source, std::shared_ptr<AudioClip> clip, double delay) {
    stop(source);
    if (!clip) return;
    // A sound that starts later is decoded meanwhile on the decoding thread.
    const bool later = delay > 0 && askAhead(*clip);
    // Left null while the thread decodes; begin() fetches it. When askAhead() declines, chunkFor()
    // has nothing to decode: the path is already kept, is empty, or no mixer is open.
    Mix_Chunk* chunk = later ? nullptr : chunkFor(*clip);
    const double start = now_ + std::max(delay, 0.0);
    const double length = std::max(clip->length, 0.0);
    voices_.push_back({Ref<AudioSource>(&source), std::move(clip), chunk, start, start + length});
    voices_.back().decodeAtStart = later;
    if (delay <= 0) begin(voices_.back());
}

void SdlAudioDevice::stop(AudioSource& source) {
    std::erase_if(voices_, [&](Voice& v) {
        if (v.source.get() != &source) return false;
        release(v);
        return true;
    });
}

// A looping voice counts as playing even when it is silent. Otherwise the mixer answers for a
// voice with a channel, and the clock for one without.
bool SdlAudioDevice::playing(const AudioSource& source) const {
    for (const Voice& v : voices_) {
        if (v.source.get() != &source) continue;
        if (!v.started || source.loop) return true;
        if (v.channel >= 0) return mixer().Mix_Playing(v.channel) != 0;
        return now_ < v.end;
    }
    return false;
}

// The predicate also does the work: a voice must be released before it is erased, or its channel
// would never return to freeChannels_.
void SdlAudioDevice::advance(float dt) {
    now_ += dt;
    std::erase_if(voices_, [&](Voice& v) {
        const AudioSource* s = v.source.get();
        if (!s) {
            release(v);
            return true;
        }
        if (!v.started) {
            // A voice due at 1.0 begins when the clock reads 0.9999995, rather than a frame late.
            // Once begun, it goes on to the checks below in the same advance.
            if (now_ + kTimeEpsilon < v.start) return false;
            begin(v);
        }
        if (v.channel < 0) return !s->loop && now_ >= v.end;
        if (follow(v, *s)) return false;
        release(v);
        return true;
    });
}

// Only channels are paused. The clock moves with advance(), so delays and silent voices run on if
// that is still called.
void SdlAudioDevice::pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!mixerOpen_) return;
    if (paused)
        mixer().Mix_Pause(-1);
    else
        mixer().Mix_Resume(-1);
}

bool SdlAudioDevice::askAhead(const AudioClip& clip) {
    if (!decoder_ || clip.path.empty() || chunks_.contains(clip.path)) return false;
    decoder_->request(clip.path);
    return true;
}

// True means there is nothing to wait for, not that the clip will sound: a failed decode kept as
// null counts as well.
bool SdlAudioDevice::prepared(const AudioClip& clip) const {
    return !decoder_ || chunks_.contains(clip.path) || !decoder_->pending(clip.path);
}

double SdlAudioDevice::decodedLength(const AudioClip& clip) {
    const Mix_Chunk* c = chunkFor(clip);
    return c ? lengthOf(*c) : 0;
}

int SdlAudioDevice::soundingChannels() const { return mixerOpen_ ? mixer().Mix_Playing(-1) : 0; }

// Looks in chunks_, then takes the thread's result, then decodes on the spot, which blocks the
// caller. The pointer stays owned by chunks_ and is valid until the device is destroyed.
Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    if (!mixerOpen_) return nullptr;
    if (clip.path.empty()) {
        if (fileless_.insert(clip.key).second)
            log::error("sound \"{}\" has no file; it plays as silence", clip.key);
        return nullptr;
    }
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second.get();
    Mix_Chunk* chunk = nullptr;
    if (const auto decoded = decoder_ ? decoder_->take(clip.path) : std::nullopt) chunk = *decoded;
    // Decoded here when it was not asked for ahead, and when it failed there (for the reason).
    if (!chunk) {
        // Opened here so that a missing file is reported as such rather than as a null stream.
        SDL_RWops* file = SDL_RWFromFile(clip.path.c_str(), "rb");
        // SDL keeps its error text per thread, so only a failure on this thread gives
        // Mix_GetError() below the right reason.
        chunk = file ? mixer().Mix_LoadWAV_RW(file, 1) : nullptr;
    }
    if (!chunk) {
        log::error("sound {}: {}; it plays as silence", clip.path, Mix_GetError());
    } else if (clip.length > 0 && std::abs(lengthOf(*chunk) - clip.length) > kLengthTolerance) {
        // Logged only; the chunk is still used. A header of 2.00 s against 2.08 s decoded is
        // reported, 2.03 s is not.
        log::error("sound {}: decodes to {:.3f} s where its header says {:.3f} s", clip.path, lengthOf(*chunk),
                   clip.length);
    }
    // Null is stored too, so a bad file is neither tried nor logged again.
    chunks_.emplace(clip.path, chunk);
    return chunk;
}

double SdlAudioDevice::lengthOf(const Mix_Chunk& chunk) const {
    // Chunks are converted to the device's format when they are decoded.
    const double bytesPerSecond = double(bytesPerFrame_) * frequency_;
    // At 44100 Hz and 4 bytes a frame a second is 176400 bytes, so 352800 bytes last 2 s.
    return bytesPerSecond > 0 ? chunk.alen / bytesPerSecond : 0;
}

// Marks the voice started before anything can fail: without a chunk or a channel it then runs
// silently until its end time.
void SdlAudioDevice::begin(Voice& v) {
    v.started = true;
    if (v.decodeAtStart) v.chunk = chunkFor(*v.clip);
    const AudioSource* s = v.source.get();
    if (!v.chunk || !s) return;
    const int channel = takeChannel();
    if (channel < 0) {
        v.chunk = nullptr;
        return;
    }
    v.volume = mixerVolume(mixedVolume(*s));
    mixer().Mix_Volume(channel, v.volume);
    v.forever = s->loop;
    if (mixer().Mix_PlayChannel(channel, v.chunk, v.forever ? -1 : 0) < 0) {
        log::error("sound {}: {}; it plays as silence", v.clip->path, Mix_GetError());
        freeChannels_.push_back(channel);
        v.chunk = nullptr;
        return;
    }
    // Mix_PlayChannel starts a channel unpaused, whatever was paused before.
    if (paused_) mixer().Mix_Pause(channel);
    v.channel = channel;
    v.repetitionStart = now_;
}

bool SdlAudioDevice::follow(Voice& v, const AudioSource& s) {
    const int ch = v.channel;
    // Compared in mixer steps, so a change too small to alter the rounded volume costs no call.
    if (const int volume = mixerVolume(mixedVolume(s)); volume != v.volume) {
        mixer().Mix_Volume(ch, volume);
        v.volume = volume;
    }
    if (!mixer().Mix_Playing(ch)) {
        if (!s.loop) return false;
        // Looping was switched on during a single play: go round from here.
        if (mixer().Mix_PlayChannel(ch, v.chunk, -1) < 0) return false;
        v.forever = true;
        v.expiring = false;
        v.repetitionStart = now_;
        return true;
    }
    if (s.loop && v.expiring) {
        // Looping came back before the repetition ended: -1 cancels the expiry.
        mixer().Mix_ExpireChannel(ch, -1);
        v.expiring = false;
    } else if (!s.loop && v.forever && !v.expiring) {
        // Let the repetition that is sounding finish, then stop.
        const double length = lengthOf(*v.chunk);
        // With a 2 s chunk begun at 10 and the clock at 15.5, fmod(5.5, 2) is 1.5, which leaves
        // 500 ms.
        const double into = length > 0 ? std::fmod(now_ - v.repetitionStart, length) : 0;
        // At least 1, because 0 would mean no expiry and the loop would go on.
        mixer().Mix_ExpireChannel(ch, std::max(1, static_cast<int>(std::lround((length - into) * 1000))));
        v.expiring = true;
    }
    return true;
}

// Does nothing for a silent voice or on a second call, so a channel is never put on the free list
// twice.
void SdlAudioDevice::release(Voice& v) {
    if (v.channel < 0) return;
    mixer().Mix_HaltChannel(v.channel);
    freeChannels_.push_back(v.channel);
    v.channel = -1;
}

// Grows from 16 to 32 to 64 as channels run out. The first call pushes 15 down to 0 and takes 0;
// the next growth adds 31 down to 16. If the mixer grants no more, the result is -1.
int SdlAudioDevice::takeChannel() {
    if (freeChannels_.empty()) {
        const int wanted = std::max(kFirstMixerChannels, channelCount_ * 2);
        const int got = mixer().Mix_AllocateChannels(wanted);
        // Highest first, so that the lowest free channel is taken next.
        for (int c = got - 1; c >= channelCount_; --c) freeChannels_.push_back(c);
        channelCount_ = std::max(channelCount_, got);
        if (freeChannels_.empty()) {
            log::error("no mixer channel free for another sound ({} in use)", channelCount_);
            return -1;
        }
    }
    const int c = freeChannels_.back();
    freeChannels_.pop_back();
    return c;
}

std::unique_ptr<AudioDevice> makeSdlAudioDevice(bool threadEnds) {
    auto device = std::make_unique<SdlAudioDevice>();
    // Comes after the constructor, whose SDL calls can leave per-thread data such as error text.
    if (threadEnds) SDL_TLSCleanup();
    return device;
}

}  // namespace pb
