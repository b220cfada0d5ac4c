/*
 * Drives a headless engine through one story by finding objects by name, waiting until they stand
 * still and tapping their screen point. One player object serves one play: its phases run in a
 * fixed order, each relying on the screen the one before left open, and all add to a shared
 * outcome. A phase that cannot go on throws, which ends the play but keeps the counts so far. A
 * quest that is not won only leaves a note and is closed, so the pages after it are still read.
 */
#include "tests/playthrough/StoryPlay.h"

#include <fmt/format.h>

#include <chrono>
#include <string_view>

#include "app/Tappable.h"
#include "platform/core/Object.h"
#include "platform/engine/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WidgetGroup.h"
#include "story/QuestSeam.h"
#include "story/StoryController.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

struct Language {
    std::string_view code;
    std::string_view button;
    std::string_view childName;
};
constexpr Language kLanguages[] = {
    {"eng", "EnglishButton", "Anna"},   {"ger", "DeutschButton", "Anna"}, {"esp", "EspañolButton", "Ana"},
    {"cro", "HrvatskiButton", "Ivana"}, {"hun", "MagyarButton", "Anna"},
};

struct Story {
    std::string_view code;
    std::string_view choice;
    std::string_view ageButtons[4];  // 3-4, 4-5, 5-7, 7+
};
constexpr Story kStories[] = {
    {"lm", "LittleMermaidChoice", {"lm34bButton", "lm45bButton", "lm57bButton", "lm7bButton"}},
    {"ci", "CinderellaChoice", {"c34bButton", "c45bButton", "c57bButton", "c7bButton"}},
};

// The waits a child leaves, as the shipped scenarios do.
constexpr float kPageRest = 1.6f;      // the forward button rests 1.5 s after each turn
constexpr float kAfterWin = 1.5f;      // the page fades back after continue
constexpr float kAfterClose = 0.3f;
// Also the default limit of a tap, so a missing button costs 5 simulated seconds before the play
// stops.
constexpr float kLookLimit = 5;        // for something expected to come
constexpr float kWinLimit = 15;        // from the solver's last move to the win prompt
constexpr int kPageLimit = 100;

// Why a play cannot go on.
struct Stopped {
    std::string why;
};

class StoryPlayer {
public:
    // The play is kept by reference and must outlive the player. The globals are reset while the
    // harness options are being made, so before the harness itself is constructed.
    StoryPlayer(const QuestPlay& play, const std::vector<std::filesystem::path>& roots)
        : play_(play), h_(harnessOptions(roots)) {}

    PlayOutcome run() {
        const auto wall0 = std::chrono::steady_clock::now();
        const uint64_t frame0 = engine().frameCount();
        try {
            firstStart();
            chooseStory();
            readPages();
            leave();
            out_.finished = true;
        } catch (const Stopped& s) {
            // Only Stopped is caught here; any other exception leaves run() and no outcome is
            // returned. The steps below run for finished and stopped plays alike.
            out_.notes.push_back(s.why);
        }
        reportLoggedErrors();
        // Simulated time is counted in frames times the fixed step, so it does not depend on how
        // fast the machine runs.
        out_.simulatedSeconds = static_cast<double>(engine().frameCount() - frame0) * Clock::kHeadlessStep;
        out_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        return out_;
    }

private:
    // Errors do not stop a play, but whoever reads the row should know of them.
    void reportLoggedErrors() {
        int count = 0;
        std::string first;
        // The count rises on error lines only, and the text is kept while it is still 0: three
        // errors give "3 errors logged, the first: ..." with the text of the earliest.
        for (const auto& line : h_.log().lines())
            if (line.isError && !count++) first = line.text;
        if (count)
            out_.notes.push_back(fmt::format("{} error{} logged, the first: {}", count, count == 1 ? "" : "s", first));
    }

    static HarnessOptions harnessOptions(const std::vector<std::filesystem::path>& roots) {
        resetGlobalState();
        HarnessOptions o;
        o.contentRoots = roots;
        return o;
    }

    Engine& engine() { return h_.engine(); }
    World& world() { return h_.world(); }

    // Tests the object's screen point, not its whole rectangle, against the screen area moved by
    // its offset; points on the edges count as inside.
    bool onScreen(const Object& o) {
        const Vec2 p = screenPoint(engine(), o);
        const Screen& s = screenOf(world());
        return p.x >= s.offset.x && p.y >= s.offset.y && p.x <= s.offset.x + float(s.width) &&
               p.y <= s.offset.y + float(s.height);
    }

    // A single look without waiting. It gives null alike for an object that is absent, hidden or
    // off the screen, so callers cannot tell these apart.
    Object* seen(std::string_view name) {
        Object* o = world().find(name);
        return o && isShown(*o) && onScreen(*o) ? o : nullptr;
    }

    // The object of that name once it is on screen and, with `atRest`, has stopped moving;
    // null after `limit` seconds.
    Object* await(std::string_view name, float limit, bool atRest = true) {
        const int frames = static_cast<int>(limit / Clock::kHeadlessStep);
        // A place no object is at, so the first sighting cannot pass for rest. With atRest the
        // object must be seen at the very same point in two looks, which takes at least one frame
        // more.
        Vec2 last{-1e9f, -1e9f};
        // Looks before it steps, so something already there without atRest is returned with no
        // frame spent, and even a limit of 0 gets one look.
        for (int i = 0; i <= frames; ++i) {
            if (Object* o = seen(name)) {
                const Vec2 at = screenPoint(engine(), *o);
                if (!atRest || at == last) return o;
                last = at;
            }
            pb::test::frames(engine());
        }
        return nullptr;
    }

    void tapWhenShown(std::string_view name, std::string_view where, float limit = kLookLimit) {
        Object* o = await(name, limit);
        if (!o) throw Stopped{fmt::format("no {} on screen {} after {} s", name, where, limit)};
        // A button a child could not press (covered, or in a group that lets the pointer through)
        // is a fault of the book, not a step to take anyway.
        const Vec2 at = screenPoint(engine(), *o);
        // The tap goes to a point on the screen, not to the object, so without this check it could
        // land on whatever covers the button and the play would go on from the wrong state.
        if (auto why = whyNotTappable(engine(), *o, at))
            throw Stopped{fmt::format("cannot tap {} {}: {}", name, where, *why)};
        tap(engine(), at);
    }

    void firstStart() {
        const Language* language = nullptr;
        for (const Language& l : kLanguages)
            if (l.code == play_.language) language = &l;
        // Checked before the menu loads, so a bad row stops without spending any simulated time.
        if (!language) throw Stopped{fmt::format("unknown language \"{}\"", play_.language)};

        if (!engine().scenes().loadScene(0)) throw Stopped{"the menu (build index 0) does not load"};
        seconds(engine(), 1);
        tapWhenShown("IntroMask", "at the start");
        seconds(engine(), 0.5f);
        tapWhenShown(language->button, "on the language page");
        tapWhenShown("ContinueButton", "on the language page");
        seconds(engine(), 0.3f);
        tapWhenShown("NameField", "on the name page");
        // Typing goes to whichever field has the focus, so make sure the tap gave it to the name
        // field before any text is sent.
        InputField* field = engine().events().focusedField();
        if (!field || field->object().name() != "NameField")
            throw Stopped{"the tap on the name field focused no field"};
        engine().events().typeText(language->childName);
        frames(engine());
        seconds(engine(), 0.3f);
        tapWhenShown("StartButton", "on the data notice");
        seconds(engine(), 0.5f);
    }

    void chooseStory() {
        const Story* story = nullptr;
        for (const Story& s : kStories)
            if (s.code == play_.story) story = &s;
        if (!story) throw Stopped{fmt::format("unknown story \"{}\"", play_.story)};
        // Must stay ahead of the lookup below: the age group counts from 1 and the array from 0,
        // so group 3 of "lm" takes ageButtons[2], "lm57bButton", and 0 or 5 would read outside the
        // array.
        if (play_.age < 1 || play_.age > 4) throw Stopped{fmt::format("unknown age group {}", play_.age)};
        tapWhenShown(story->choice, "in the story list");
        seconds(engine(), 0.5f);
        tapWhenShown(story->ageButtons[play_.age - 1], "on the story's page");
        seconds(engine(), 0.5f);
    }

    void readPages() {
        tapWhenShown("StartJourneyButton", "on the title card");
        out_.pages = 1;
        seconds(engine(), kPageRest);
        // One look per page, not a wait: on all pages but the last the button is expected to be
        // absent, and waiting for it would add the full limit to each.
        while (!seen("EndButton")) {
            // Keeps a book that never shows its end button from looping forever. The title card's
            // tap opened page 1, so the limit of 100 is met after 99 taps on the forward button.
            if (out_.pages >= kPageLimit) throw Stopped{fmt::format("no end button after {} pages", kPageLimit)};
            tapWhenShown("ForwardButton", fmt::format("on page {}", out_.pages));
            ++out_.pages;
            // The page is counted before the lookup, so the quest asked for is that of the page
            // just turned to. A quest page skips the rest below, since playQuest makes its own
            // waits.
            if (const PlacedQuest* q = play_.questOnPage(out_.pages))
                playQuest(*q);
            else
                seconds(engine(), kPageRest);
        }
    }

    void playQuest(const PlacedQuest& q) {
        const std::string where = fmt::format("on the quest of page {}", q.page);
        // A page whose quest has no family counts as missing and not as placed, so it cannot lower
        // the won-of-placed result. It still has to be closed to get back to the pages.
        if (!q.family) {
            ++out_.missing;
            closeQuest(where);
            return;
        }
        ++out_.placed;
        const std::string what = fmt::format("slot {} ({} {})", q.slot, *q.family, q.variant);
        const Solver* solver = findSolver(*q.family);
        // Without a solver there is no wait for the quest; root stays null and the reason below
        // names the solver first.
        Object* root = solver ? questOnScreen() : nullptr;
        // The panels come in with the quest.
        if (root && !await("CloseQuestButton", kLookLimit)) root = nullptr;
        std::string why = !solver ? "no solver for this family" : !root ? "no quest on screen" : "";
        if (root) {
            const SolveResult r = (*solver)(engine(), *root);
            if (r.gaveUp) why = "the solver gave up: " + *r.gaveUp;
        }
        // An empty reason means the solver ran and did not give up. Whether the quest is won is
        // decided by the prompt and the flag, not by the solver's word.
        if (why.empty()) {
            if (Object* next = await("ContinueButton", kWinLimit)) {
                // Read only to count the win; the prompt shows while the flag is set.
                auto* book = componentOn<StoryController>(quest::findStoryController(world()));
                // Read before the tap on continue, because the flag may not outlast the prompt.
                // Without a controller it counts as not won.
                const bool won = book && book->isWinConditionSet;
                tap(engine(), *next);
                seconds(engine(), kAfterWin);
                if (won) {
                    ++out_.won;
                    return;
                }
                // Continue has already been tapped here, so this returns without closing the
                // quest; the quest stays in placed but not in won.
                out_.notes.push_back(what + ": a win prompt without the win");
                return;
            }
            why = fmt::format("no win prompt {} s after the solver", kWinLimit);
        }
        // Reached when there is no solver or quest, when the solver gave up and when no prompt
        // came. The note is written before closing, as closing can itself stop the play.
        out_.notes.push_back(what + ": not won, " + why);
        closeQuest(where);
    }

    // The quest copy, once faded in.
    Object* questOnScreen() {
        const int frames = static_cast<int>(kLookLimit / Clock::kHeadlessStep);
        for (int i = 0; i <= frames; ++i) {
            // The threshold sits just under 1 so that rounding in the multiplied alphas cannot
            // keep a fully faded-in quest waiting.
            if (Object* root = world().findWithTag(quest::kQuestTag); root && effectiveAlpha(*root) >= 0.999f)
                return root;
            pb::test::frames(engine());
        }
        return nullptr;
    }

    void closeQuest(const std::string& where) {
        tapWhenShown("CloseQuestButton", where);
        seconds(engine(), kAfterClose);
    }

    void leave() {
        tapWhenShown("EndButton", fmt::format("on page {}", out_.pages));
        seconds(engine(), 1);
        // Being in sight is enough here: nothing is tapped, so the page need not come to rest.
        if (!await("SuggestedPage", kLookLimit, false)) throw Stopped{"no suggested stories after the end button"};
    }

    const QuestPlay& play_;
    // Declared after play_ and built from harnessOptions, which is static because it runs before
    // the player is complete.
    Harness h_;
    PlayOutcome out_;
};

}  // namespace

// Each call builds its own player and harness, and the outcome is returned by value, so nothing of
// it refers to the harness that ends with the call.
PlayOutcome playStory(const QuestPlay& play, const std::vector<std::filesystem::path>& contentRoots) {
    return StoryPlayer(play, contentRoots).run();
}

}  // namespace pb::test
