#include "platform/sdl/Sparkles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/ParticleEffect.h"

namespace pb {

namespace {

// Bursts are born over this share of a lifetime, so they do not all move as one ring.
constexpr double kBirthWindow = 0.25;

uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Three independent numbers in [0, 1) for one particle of one cycle of one play.
struct Dice {
    float a, b, c;
};
Dice roll(uint64_t play, uint64_t particle, uint64_t cycle) {
    uint64_t h = mix(mix(mix(play) ^ particle) ^ cycle);
    auto next = [&] {
        h = mix(h);
        return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
    };
    const float a = next(), b = next(), c = next();
    return {a, b, c};
}

}  // namespace

bool sparklesAlive(const ParticleEffect& effect, double age) {
    if (effect.loop) return true;
    const double life = std::max(effect.lifetime, 0.01f);
    return age >= 0 && age < life * (1 + kBirthWindow);
}

void sparklesAt(const ParticleEffect& effect, double age, uint64_t play, std::vector<Sparkle>& out) {
    out.clear();
    const int count = std::clamp(effect.count, 0, kMaxSparkles);
    const double life = std::max(effect.lifetime, 0.01f);
    if (age < 0 || !sparklesAlive(effect, age)) return;
    for (int i = 0; i < count; ++i) {
        double born;
        uint64_t cycle = 0;
        if (effect.loop) {
            // Evenly staggered, so a looping effect is steady rather than pulsing.
            const double phase = life * double(i) / double(count);
            if (age < phase) continue;
            const double cycles = std::floor((age - phase) / life);
            cycle = static_cast<uint64_t>(cycles);
            born = phase + cycles * life;
        } else {
            born = roll(play, uint64_t(i), ~0ull).a * kBirthWindow * life;
        }
        const double t = (age - born) / life;
        if (t < 0 || t >= 1) continue;
        const Dice d = roll(play, uint64_t(i), cycle);
        const float u = static_cast<float>(t);
        const float angle = 2 * std::numbers::pi_v<float> * d.a;
        // Fast at first, settling as they fade: an ease-out over the lifetime.
        const float reach = effect.spread * (0.35f + 0.65f * d.b) * (1 - (1 - u) * (1 - u));
        const float fadeIn = std::min(1.0f, u / 0.1f);
        const float size = effect.size * (0.6f + 0.4f * d.c) * (1 - 0.5f * u);
        out.push_back({Vec2{std::cos(angle), std::sin(angle)} * reach, size, fadeIn * (1 - u)});
    }
}

}  // namespace pb
