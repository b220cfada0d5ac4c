// AudioMixer: the volume of each group of sounds (music, voices, effects), set by the program's
// sound settings and applied by the audio devices on top of each source's own volume. Which
// group a clip belongs to is told by the start of its key (the folder it comes from); a clip no
// rule names is an effect, at full volume. The engine provides one mixer to its world.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

class AudioSource;

enum class AudioGroup { Effects, Music, Voice };

class AudioMixer {
public:
    // Clips whose key starts with `prefix` belong to `group`; the first rule that matches wins.
    void addRule(std::string prefix, AudioGroup group);
    AudioGroup groupOf(std::string_view clipKey) const;

    // 0..1 (values outside are brought inside).
    void setGain(AudioGroup group, float gain);
    float gain(AudioGroup group) const { return gains_[static_cast<size_t>(group)]; }

    // What a device gives the source's current clip: its own volume times its group's gain.
    float volumeOf(const AudioSource& source) const;

private:
    struct Rule {
        std::string prefix;
        AudioGroup group;
    };
    std::vector<Rule> rules_;
    std::array<float, 3> gains_{1, 1, 1};
};

// The source's volume as the world's mixer lets it sound (its own volume where there is none).
float mixedVolume(const AudioSource& source);

}  // namespace pb
