/*
 * Plays a scene by picking actions from a seeded generator and sending them through the harness,
 * so one seed gives one sequence of choices. The scenes come from the build table, each paired
 * with its seed; start() then loads one, and play() repeats act() and draws at a fixed interval.
 * The generator is shared by the choice of action, target and point, so adding or reordering a
 * draw changes all that follows for a given seed. Offscreen video exists only when drawing was
 * asked for, and then it also sets the screen size.
 */
#include "tests/content/RandomPlayer.h"

#include "platform/sdl/SdlVideo.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace pb::test {

namespace {

// Random points over the whole window, with a bias to its middle where the buttons are.
Vec2 somewhere(Random& r, const Screen& s) {
    const float x = r.range(0.0f, 1.0f), y = r.range(0.0f, 1.0f);
    // The upper bound is exclusive, so two of three points are squeezed into the middle: 0 to 1
    // becomes 0.15 to 0.85 of the width and height.
    const bool middle = r.range(0, 3) > 0;
    const float fx = middle ? 0.15f + 0.7f * x : x, fy = middle ? 0.15f + 0.7f * y : y;
    return {fx * float(s.width), fy * float(s.height)};
}

// Something that looks pressable: an active button or input field.
Object* pressable(Harness& h, Random& r) {
    std::vector<Object*> found;
    for (Object* o : h.world().sceneOrder())
        if (o->activeInHierarchy() && !o->destroyed() && (o->get<Button>() || o->get<InputField>()))
            found.push_back(o);
    // An empty list is tested first, as there would be no valid index to draw.
    return found.empty() ? nullptr : found[static_cast<size_t>(r.range(0, static_cast<int>(found.size())))];
}

}  // namespace

std::vector<PlayScene> playScenes(const std::filesystem::path& buildTable, uint64_t firstSeed) {
    std::vector<PlayScene> out;
    auto table = BuildTable::fromFile(buildTable);
    // A table that cannot be read gives an empty list, not an error; callers see no scenes.
    if (!table.ok()) return out;
    // By place in the table: scenes loaded by name have no build index to tell them apart.
    for (const SceneEntry& e : table.value.entries()) out.push_back({e, firstSeed + out.size()});
    return out;
}

RandomPlayer::RandomPlayer(Harness& h, uint64_t seed, int drawEvery) : h_(h), r_(seed), drawEvery_(drawEvery) {
    if (drawEvery_ > 0) video_ = std::make_unique<SdlVideo>(VideoOptions{.headless = true});
}

RandomPlayer::~RandomPlayer() = default;

bool RandomPlayer::start(const SceneEntry& e) {
    // Set before the load, so that the scene and the random points use the size that is drawn.
    if (video_) h_.engine().screen() = video_->viewport();
    const bool loaded = e.index >= 0 ? h_.engine().scenes().loadScene(e.index) : h_.engine().scenes().loadScene(e.name);
    // The load takes effect at the end of a frame, so frames must run before the first action.
    if (loaded) h_.frames(2);
    return loaded;
}

void RandomPlayer::play(int actions) {
    for (int i = 0; i < actions; ++i) {
        act();
        ++actions_;
        // video_ is tested first: it is null when drawEvery_ is 0, which keeps the modulo from
        // dividing by zero. 400 actions at an interval of 5 draw 80 frames.
        if (video_ && actions_ % drawEvery_ == 0) {
            video_->render(h_.world(), h_.engine().clock().time());
            ++drawn_;
        }
    }
}

void RandomPlayer::act() {
    const Screen& s = h_.engine().screen();
    // Seven equally likely values: three press something, and one each taps anywhere, drags, types
    // or waits (5, the default).
    switch (r_.range(0, 7)) {
        case 0:
        case 1:
        case 2:
            if (Object* o = pressable(h_, r_))
                h_.tap(*o);
            else
                h_.tapAt(somewhere(r_, s));
            break;
        case 6:
            h_.tapAt(somewhere(r_, s));
            break;
        case 3:
            h_.dragPath({somewhere(r_, s), somewhere(r_, s)}, r_.range(1, 6));
            break;
        case 4:
            // One of two texts, plain or with accented and non-Latin-1 letters, then a backspace
            // about half the time.
            h_.engine().events().typeText(r_.range(0, 2) ? "Ana" : "čőüñ¡ ẞ");
            if (r_.range(0, 2)) h_.engine().events().backspace();
            h_.frames(1);
            break;
        default:
            h_.frames(r_.range(1, 40));
    }
}

}  // namespace pb::test
