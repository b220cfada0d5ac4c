// SdlAudioDevice: the desktop sound device, on SDL2_mixer. Each playing source gets a mixer
// channel of its own (more are allocated when all are busy); WAV and OGG files are decoded
// once per path and kept for the life of the device; a clip prepared ahead is decoded on a
// thread of its own (ClipDecoder), and so is a clip played after a delay, during the delay.
//
// The device keeps its own clock from advance(): a delayed sound starts on the first advance
// at or after its due time. A source counts as playing during its delay and while its channel
// sounds; loop and volume are read from the source on every advance while it plays. A clip
// whose file does not decode is logged once and plays as silence for its header's length, so
// whatever waits for it keeps its timing. Volumes are the sources' own times their group's
// gain in the world's mixer (AudioMixer). When no sound device opens, SDL's dummy driver is
// used; when not even that opens, every clip plays as silence in the same way.
//
// SDL2_mixer is one per process: a second device opened while one lives plays silence.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Ref.h"
#include "platform/sdl/ClipDecoder.h"
#include "platform/sdl/SdlSystem.h"

struct Mix_Chunk;

namespace pb {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    // Halts every channel and closes the mixer.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void play(AudioSource& source, std::shared_ptr<AudioClip> clip, double delay) override;
    void stop(AudioSource& source) override;
    bool playing(const AudioSource& source) const override;
    void advance(float dt) override;
    // Pauses every mixer channel; one that starts while paused starts paused.
    void pause(bool paused) override;
    // Decodes the clip on the device's decoding thread; playing it takes the result.
    void prepare(const AudioClip& clip) override { askAhead(clip); }
    void prepareNow(const AudioClip& clip) override { chunkFor(clip); }
    bool prepared(const AudioClip& clip) const override;

    // The SDL audio driver in use ("dummy" after the fallback); empty when no mixer opened.
    const std::string& driver() const { return driver_; }
    double time() const { return now_; }
    // The clip's length in seconds as the mixer decoded it (decoding and keeping it if it was
    // not yet); 0 when it does not decode or no mixer is open.
    double decodedLength(const AudioClip& clip);
    // Mixer channels sounding now.
    int soundingChannels() const;

private:
    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        Mix_Chunk* chunk;  // null: silence
        double start;      // device time at which it is due
        double end;        // of a silent voice
        bool started = false;
        int channel = -1;  // while it sounds
        bool forever = false;   // given to the mixer as looping without end
        bool expiring = false;  // looping switched off: ends with the repetition sounding
        int volume = -1;        // as last given to the mixer
        double repetitionStart = 0;
        bool decodeAtStart = false;  // decoded on the thread during its delay
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };

    bool openMixer(std::string& why);
    Mix_Chunk* chunkFor(const AudioClip& clip);
    // Hands the clip to the decoding thread unless it is decoded or cannot be; true when handed.
    bool askAhead(const AudioClip& clip);
    double lengthOf(const Mix_Chunk& chunk) const;
    void begin(Voice& v);
    // Brings a sounding voice in line with its source; false once it has finished.
    bool follow(Voice& v, const AudioSource& s);
    void release(Voice& v);
    int takeChannel();

    std::optional<SdlSubsystem> audio_;
    bool mixerOpen_ = false;
    std::string driver_;
    int frequency_ = 0;
    int bytesPerFrame_ = 0;
    double now_ = 0;
    bool paused_ = false;
    std::vector<Voice> voices_;  // one per playing source
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    // By file path; null for a file that did not decode (it was logged then).
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::unique_ptr<ClipDecoder> decoder_;  // while the mixer is open
    std::unordered_set<std::string> fileless_;  // keys of clips without a file, logged once
};

// Opens the sound device (SDL2_mixer, one channel per playing source, WAV and OGG); when no
// device opens it falls back to SDL's dummy driver. Never returns null. On a thread that
// is not one of SDL's own and ends afterwards, `threadEnds` frees what SDL keeps for it.
std::unique_ptr<AudioDevice> makeSdlAudioDevice(bool threadEnds = false);

}  // namespace pb
