// Random play over the shipped scenes, as a child who presses everything would: taps on what
// looks pressable and anywhere, drags, typing and waits, drawn offscreen every few actions so
// the drawing code sees every state the taps lead to. The random-play test and the soak program
// (tests/soak) share it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/scene/BuildTable.h"
#include "tests/support/Harness.h"

namespace pb {
class SdlVideo;
}

namespace pb::test {

// The scenes of the shipped build table, each with a seed of its own.
struct PlayScene {
    SceneEntry entry;
    uint64_t seed = 0;
};
std::vector<PlayScene> playScenes(const std::filesystem::path& buildTable, uint64_t firstSeed);

class RandomPlayer {
public:
    // drawEvery: a frame is drawn after every that many actions; 0 draws none.
    RandomPlayer(Harness& h, uint64_t seed, int drawEvery);
    ~RandomPlayer();
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    // Loads the scene the way the program does (applied at the end of a frame); false when it
    // cannot be loaded.
    bool start(const SceneEntry& e);
    void play(int actions);

    int actions() const { return actions_; }
    int framesDrawn() const { return drawn_; }

private:
    void act();

    Harness& h_;
    Random r_;
    int drawEvery_;
    std::unique_ptr<SdlVideo> video_;
    int actions_ = 0;
    int drawn_ = 0;
};

}  // namespace pb::test
