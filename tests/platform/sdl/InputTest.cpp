// SDL events into the engine, on the dummy video driver: events pushed into SDL's queue
// as a window would send them, and what the game sees after a pump and a frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

std::vector<std::string> clicks;

// The target of the buttons' wiring.
struct ClickRecorder : Component {
    void Upper() { clicks.push_back("upper"); }
    void Lower() { clicks.push_back("lower"); }
};
const auto regRecorder = registerComponent<ClickRecorder>("SdlInputTestRecorder")
                             .handler("Upper", &ClickRecorder::Upper)
                             .handler("Lower", &ClickRecorder::Lower);

// Two buttons, one above and one below the middle (a y the wrong way up clicks the other),
// and a name field on the right.
constexpr const char* kScene = R"({"objects": [
    {"name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}], "children": [
        {"id": "recorder", "name": "recorder", "components": [{"type": "SdlInputTestRecorder"}]},
        {"name": "upper", "rect": {"anchoredPosition": [0, 300], "sizeDelta": [300, 120]}, "components": [
            {"type": "Image"},
            {"type": "Button", "fields": {"onClick": [
                {"object": {"ref": "recorder"}, "component": "SdlInputTestRecorder", "handler": "Upper"}]}}]},
        {"name": "lower", "rect": {"anchoredPosition": [0, -300], "sizeDelta": [300, 120]}, "components": [
            {"type": "Image"},
            {"type": "Button", "fields": {"onClick": [
                {"object": {"ref": "recorder"}, "component": "SdlInputTestRecorder", "handler": "Lower"}]}}]},
        {"name": "field", "rect": {"anchoredPosition": [600, 0], "sizeDelta": [400, 100]}, "components": [
            {"type": "Image"}, {"type": "InputField"}]}
    ]}
]})";

struct InputTest : ::testing::Test {
    test::Harness h;
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<SdlInput> input;

    static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void SetUp() override {
        clicks.clear();
        video = std::make_unique<SdlVideo>(VideoOptions{});
        input = std::make_unique<SdlInput>(h.engine(), *video);
        h.scene(kScene);
        h.frames(1);
    }
    void TearDown() override {
        input.reset();
        video.reset();
    }

    // SDL 2 cannot list its windows; ids are small numbers counted from 1.
    static SDL_Window* window() {
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    // Where SDL would report the middle of an object (window points, y down).
    Vec2 sdlPoint(std::string_view name) {
        const Vec2 p = h.screenPoint(h.get(name));
        return {p.x, float(video->windowHeight()) - p.y};
    }

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouse(Uint32 type, Vec2 at, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window());
            e.motion.which = which;
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
        } else {
            e.button.windowID = SDL_GetWindowID(window());
            e.button.which = which;
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
        }
        push(e);
    }
    // A finger at a window point; SDL reports fractions of the window.
    void finger(Uint32 type, Vec2 at, SDL_FingerID id = 7) {
        int w = 0, hgt = 0;
        SDL_GetWindowSize(window(), &w, &hgt);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / float(w);
        e.tfinger.y = at.y / float(hgt);
        e.tfinger.pressure = 1;
        e.tfinger.windowID = SDL_GetWindowID(window());
        push(e);
    }
    // SDL's own mouse events made up from a touch.
    void fromTouch(Uint32 type, Vec2 at) { mouse(type, at, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID); }
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        push(e);
    }
    void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window());
        push(e);
    }
    void click(Vec2 at) {
        mouse(SDL_MOUSEBUTTONDOWN, at);
        mouse(SDL_MOUSEBUTTONUP, at);
    }
    // One pass of the program's loop.
    bool step() {
        const bool running = input->pump();
        h.frames(1);
        return running;
    }
};

TEST_F(InputTest, MousePressAndReleaseClickTheButtonUnderThem) {
    ASSERT_NE(window(), nullptr);
    const Vec2 upper = sdlPoint("upper");
    EXPECT_LT(upper.y, float(video->windowHeight()) / 2);  // above the middle, in SDL's y-down terms

    mouse(SDL_MOUSEBUTTONDOWN, upper);
    EXPECT_TRUE(step());
    EXPECT_TRUE(h.engine().events().pointerHeld());
    mouse(SDL_MOUSEBUTTONUP, upper);
    step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"upper"}));

    click(sdlPoint("lower"));
    step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"upper", "lower"}));

    // Other buttons are not the pointer.
    mouse(SDL_MOUSEBUTTONDOWN, upper, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, upper, SDL_BUTTON_RIGHT);
    step();
    EXPECT_EQ(clicks.size(), 2u);

    // Moves reach the event system with no button held.
    mouse(SDL_MOUSEMOTION, {100, 200});
    step();
    const Vec2 p = h.engine().events().pointerPosition();
    EXPECT_NEAR(p.x, video->toScreen(100, 200).x, 0.01);
    EXPECT_NEAR(p.y, video->toScreen(100, 200).y, 0.01);
    EXPECT_FALSE(h.engine().events().pointerHeld());
}

TEST_F(InputTest, AFingerTapIsOneClickAndOtherFingersAreIgnored) {
    const Vec2 upper = sdlPoint("upper"), lower = sdlPoint("lower");
    // In SDL's order: its mouse events come just before each finger event.
    fromTouch(SDL_MOUSEMOTION, upper);
    fromTouch(SDL_MOUSEBUTTONDOWN, upper);
    finger(SDL_FINGERDOWN, upper);
    fromTouch(SDL_MOUSEBUTTONUP, upper);
    finger(SDL_FINGERUP, upper);
    step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"upper"}));

    // A second finger while the first holds the pointer does nothing, nor does the mouse.
    finger(SDL_FINGERDOWN, upper, 1);
    step();
    finger(SDL_FINGERDOWN, lower, 2);
    finger(SDL_FINGERUP, lower, 2);
    click(lower);
    step();
    EXPECT_TRUE(h.engine().events().pointerHeld());
    finger(SDL_FINGERMOTION, {upper.x + 4, upper.y}, 1);
    finger(SDL_FINGERUP, {upper.x + 4, upper.y}, 1);
    step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"upper", "upper"}));
    EXPECT_FALSE(h.engine().events().pointerHeld());
}

TEST_F(InputTest, TypingGoesToTheFocusedFieldWithTextInputOnlyThen) {
    step();
    EXPECT_FALSE(SDL_IsTextInputActive());
    click(sdlPoint("field"));
    step();
    auto* field = h.get("field").get<InputField>();
    ASSERT_EQ(h.engine().events().focusedField(), field);
    EXPECT_TRUE(SDL_IsTextInputActive());

    text("čőx");
    key(SDLK_BACKSPACE);
    text("üñ¡");
    step();
    EXPECT_EQ(field->text, "čőüñ¡");

    click({20, 20});  // on nothing
    step();
    EXPECT_EQ(h.engine().events().focusedField(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    text("?");
    step();
    EXPECT_EQ(field->text, "čőüñ¡");
}

TEST_F(InputTest, EscapeOrClosingTheWindowEndsTheRun) {
    EXPECT_TRUE(step());
    key(SDLK_a);
    EXPECT_TRUE(step());
    key(SDLK_ESCAPE);
    EXPECT_FALSE(step());

    input = std::make_unique<SdlInput>(h.engine(), *video);
    EXPECT_TRUE(step());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(step());
}

TEST_F(InputTest, AWindowSizeChangeMovesTheScreenAndTapsFollow) {
    const Screen before = h.engine().screen();
    SDL_SetWindowSize(window(), 1600, 800);
    step();
    const Screen after = video->viewport();
    EXPECT_EQ(h.engine().screen().width, after.width);
    EXPECT_EQ(h.engine().screen().height, after.height);
    EXPECT_EQ(h.engine().screen().offset, after.offset);
    EXPECT_NE(after.offset, before.offset);  // letterboxed at the sides now

    click(sdlPoint("lower"));
    step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"lower"}));
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

TEST_F(InputTest, OutOfSightTheWorldAndItsSoundsHoldUntilTheWindowIsBack) {
    auto clip = std::make_shared<AudioClip>();
    clip->key = "narration";
    clip->length = 2;
    auto* voice = h.world().create("Narrator")->add<AudioSource>();
    voice->clip = clip;
    const std::pair<Uint8, Uint8> goneAndBack[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
    };
    for (auto [gone, back] : goneAndBack) {
        SCOPED_TRACE(int(gone));
        h.audio().clear();
        voice->play();
        for (int k = 0; k < 15; ++k) step();  // half a second heard
        const double clock = h.engine().clock().time();
        windowEvent(gone);
        for (int k = 0; k < 90; ++k) step();
        EXPECT_TRUE(h.engine().hidden());
        EXPECT_TRUE(h.audio().paused());
        EXPECT_DOUBLE_EQ(h.engine().clock().time(), clock);
        EXPECT_TRUE(voice->isPlaying());

        windowEvent(back);
        step();
        EXPECT_FALSE(h.audio().paused());
        EXPECT_GT(h.engine().clock().time(), clock);
        // The second and a half left, not the whole clip again.
        for (int k = 1; k < 44; ++k) step();
        EXPECT_TRUE(voice->isPlaying());
        step();
        step();
        EXPECT_FALSE(voice->isPlaying());
        EXPECT_EQ(h.playedClips(), std::vector<std::string>{"narration"});
    }
}

}  // namespace
}  // namespace pb
