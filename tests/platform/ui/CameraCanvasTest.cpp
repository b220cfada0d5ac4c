// Screen pixels, world units and canvas units: the camera's mapping through the viewport and
// the canvas that covers the view.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace pb {
namespace {

struct CameraCanvasTest : ::testing::Test {
    World world;
    Screen screen;
    Camera* camera = nullptr;

    void SetUp() override {
        // The world is given a pointer to the fixture's screen, so a test can assign a new value
        // to screen and the camera uses it without another provide.
        world.provide<Screen>(&screen);
        Object* cam = world.create("Main Camera");
        // An off-centre camera makes a mapping that ignores its position fail.
        cam->setLocalPosition({3, -2, -10});
        camera = cam->add<Camera>();
    }
};

TEST_F(CameraCanvasTest, ScreenCornersAreTheViewCorners) {
    ASSERT_EQ(Camera::main(world), camera);
    const Vec3 lo = camera->screenToWorld({0, 0});
    const Vec3 hi = camera->screenToWorld({1280, 800});
    // The view is 16 by 10 world units around the camera, so its edges lie 8 and 5 units from (3,
    // -2). At 1280 x 800 that is 80 pixels per unit.
    EXPECT_FLOAT_EQ(lo.x, 3 - 8);
    EXPECT_FLOAT_EQ(lo.y, -2 - 5);
    EXPECT_FLOAT_EQ(hi.x, 3 + 8);
    EXPECT_FLOAT_EQ(hi.y, -2 + 5);
    // The second argument is the world z of the result.
    EXPECT_FLOAT_EQ(camera->screenToWorld({640, 400}, -5).z, -5);
}

TEST_F(CameraCanvasTest, ScreenToWorldRoundTrips) {
    struct Case {
        Screen screen;
        Vec2 px;
    };
    // The third screen value is the viewport's offset in the window: (800 - 625) / 2 = 87.5 and
    // (1920 - 1600) / 2 = 160. Pixel 1759 is 160 + 1600 - 1, the last column inside.
    const Case cases[] = {
        {{1280, 800, {}}, {0, 0}},
        {{1280, 800, {}}, {321.5f, 777}},
        {{1000, 625, {0, 87.5f}}, {10, 100}},    // letterboxed in a 1000 x 800 window
        {{1600, 1000, {160, 0}}, {1759, 999}},   // pillarboxed in a 1920 x 1000 window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height << " at (" << c.px.x << ", "
                                        << c.px.y << ")");
        screen = c.screen;
        const Vec2 back = camera->worldToScreen(camera->screenToWorld(c.px));
        EXPECT_NEAR(back.x, c.px.x, 1e-3f);
        EXPECT_NEAR(back.y, c.px.y, 1e-3f);
    }
    // The viewport's lower-left corner, not the window's, is the view's corner.
    screen = {1000, 625, {0, 87.5f}};
    EXPECT_NEAR(camera->screenToWorld({0, 87.5f}).y, -7, 1e-5f);
}

TEST_F(CameraCanvasTest, CanvasCoversTheViewAndKnowsItsScale) {
    Object* root = world.create("Canvas");
    auto* canvas = root->add<Canvas>();
    // 1920 x 1200 canvas units cover the 16 x 10 view, so one unit is 10 / 1200 of a world unit on
    // both axes.
    EXPECT_EQ(root->rectSize(), (Vec2{1920, 1200}));
    const Rect r = root->worldRect();
    const Rect view = camera->view();
    EXPECT_NEAR(r.min.x, view.min.x, 1e-4f);
    EXPECT_NEAR(r.min.y, view.min.y, 1e-4f);
    EXPECT_NEAR(r.size.x, 16, 1e-4f);
    EXPECT_NEAR(r.size.y, 10, 1e-4f);
    EXPECT_FLOAT_EQ(root->localScale().x, 10.0f / 1200.0f);

    // Screen height over canvas height: 800 / 1200 at first, then 625 / 1200 for the smaller
    // viewport.
    EXPECT_NEAR(canvas->scaleFactor(), 0.6667f, 1e-4f);
    screen = {1000, 625, {0, 87.5f}};
    EXPECT_NEAR(canvas->scaleFactor(), 625.0f / 1200.0f, 1e-5f);

    // One canvas unit of movement is scaleFactor pixels on screen.
    Object* w = world.create("w", root);
    w->makeWidget();
    const Vec2 a = camera->worldToScreen(w->position());
    // In the 1000 x 625 viewport these 100 units come to about 52 pixels; dividing by 100 gives
    // the pixels per unit.
    w->setAnchoredPosition({100, 0});
    const Vec2 b = camera->worldToScreen(w->position());
    EXPECT_NEAR((b - a).x / 100, canvas->scaleFactor(), 1e-4f);
}

TEST(Camera, WithoutACameraTheDefaultViewApplies) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    Object* root = world.create("Canvas");
    auto* canvas = root->add<Canvas>();
    EXPECT_EQ(root->position(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(canvas->scaleFactor(), 800.0f / 1200.0f, 1e-5f);
    // Pixel (1280, 0) is the lower right corner, as y counts upwards; the default view is centred
    // on the origin, which gives (8, -5).
    const Vec3 p = Camera::screenToWorld({1280, 0}, Camera::defaultView(), Screen{});
    EXPECT_FLOAT_EQ(p.x, 8);
    EXPECT_FLOAT_EQ(p.y, -5);
}

}  // namespace
}  // namespace pb
