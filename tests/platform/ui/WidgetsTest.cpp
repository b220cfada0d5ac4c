// Widget components that hold data for the renderer and the game: groups, labels, sliders,
// sprites, lines, particle effects.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineWidget.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {
namespace {

TEST(WidgetGroup, OpacityMultipliesDownAndOnlyEnabledGroupsCount) {
    World world;
    Object* outer = world.create("outer");
    Object* mid = world.create("mid", outer);
    Object* leaf = world.create("leaf", mid);
    auto* g1 = outer->add<WidgetGroup>();
    auto* g2 = mid->add<WidgetGroup>();
    g1->alpha = 0.5f;
    g2->alpha = 0.4f;
    // 0.5 * 0.4 = 0.2 at the leaf, while the outer object has just its own group's 0.5.
    EXPECT_FLOAT_EQ(effectiveAlpha(*leaf), 0.2f);
    EXPECT_FLOAT_EQ(effectiveAlpha(*outer), 0.5f);
    // A disabled group counts as fully opaque, so the leaf goes back to 0.5.
    g2->setEnabled(false);
    EXPECT_FLOAT_EQ(effectiveAlpha(*leaf), 0.5f);

    auto* label = leaf->add<TextLabel>();
    label->color = {1, 0, 0, 0.5f};
    // The label's own 0.5 times the 0.5 of the one enabled group; the group's opacity leaves red,
    // green and blue as they are.
    EXPECT_FLOAT_EQ(label->drawColor().a, 0.25f);
    EXPECT_FLOAT_EQ(label->drawColor().r, 1);

    EXPECT_TRUE(interactableAt(*leaf));
    EXPECT_FALSE(raycastBlocked(*leaf));
    // One group anywhere above is enough to make the leaf non-interactable, although g2, the
    // nearer one, still allows it.
    g1->interactable = false;
    g2->setEnabled(true);
    // Turned off, this flag makes raycastBlocked true for the leaf: the widget gets no hits and
    // rays pass through it.
    g2->blocksRaycasts = false;
    EXPECT_FALSE(interactableAt(*leaf));
    EXPECT_TRUE(raycastBlocked(*leaf));
    EXPECT_FALSE(raycastBlocked(*outer));  // only what is below the group is let through
}

TEST(TextLabel, RevisionMovesOnlyOnRealChanges) {
    World world;
    auto* label = world.create("t")->add<TextLabel>();
    // The tests compare revisions for equality and do not expect a certain step, so a change may
    // move the number by any amount.
    const uint64_t r0 = label->revision();
    label->text = "Hello";
    const uint64_t r1 = label->revision();
    EXPECT_NE(r1, r0);
    label->text = "Hello";
    EXPECT_EQ(label->revision(), r1);
    label->fontSize = 48;
    const uint64_t r2 = label->revision();
    EXPECT_NE(r2, r1);
    // Writing back the same value must not count as a change, or whatever watches the revision
    // would do needless work.
    label->color = label->color;
    EXPECT_EQ(label->revision(), r2);
    label->color = {1, 1, 1, 1};
    EXPECT_NE(label->revision(), r2);
}

// Just enough of a content reader to feed one string to a field.
struct OneString : FieldInput {
    std::string s;
    explicit OneString(std::string v) : s(std::move(v)) {}
    bool isNull() override { return false; }
    bool isString() override { return true; }
    // A value of the wrong kind is reported with FieldError, the same type the alignment test
    // catches for an unknown name.
    bool readBool() override { throw FieldError("expected a bool"); }
    double readNumber() override { throw FieldError("expected a number"); }
    std::string readString() override { return s; }
    void readArray(const std::function<void(FieldInput&)>&) override { throw FieldError("expected an array"); }
    void readMembers(const std::function<void(const std::string&, FieldInput&)>&) override {
        throw FieldError("expected a table");
    }
    Object* readObject() override { return nullptr; }
    std::shared_ptr<Asset> readAsset(std::type_index) override { return nullptr; }
};

TEST(TextLabel, AlignmentIsReadByNameThroughTheRegistry) {
    World world;
    auto* label = world.create("t")->add<TextLabel>();
    const FieldInfo* f = Registry::instance().find("TextLabel")->field("alignment");
    ASSERT_NE(f, nullptr);
    // MiddleCenter and LowerRight are second names for Center and BottomRight.
    const std::pair<const char*, TextAlign> cases[] = {
        {"Center", TextAlign::Center},         {"MiddleLeft", TextAlign::MiddleLeft},
        {"TopLeft", TextAlign::TopLeft},       {"MiddleCenter", TextAlign::Center},
        {"LowerRight", TextAlign::BottomRight},
    };
    for (const auto& [name, value] : cases) {
        OneString in(name);
        f->read(*label, in);
        EXPECT_EQ(label->alignment, value) << name;
    }
    // This depends on LowerRight being the last row above: the value is shown under its main name,
    // not the one it was read by. Horizontally 1 is the right edge, and vertically 0 is the
    // bottom.
    EXPECT_EQ(f->show(*label), "BottomRight");
    EXPECT_EQ(alignX(TextAlign::BottomRight), 1);
    EXPECT_EQ(alignY(TextAlign::BottomRight), 0);

    OneString bad("Middle");
    // The exception is caught by hand so that its message can be checked: it has to quote the
    // rejected name and list the accepted ones.
    try {
        f->read(*label, bad);
        FAIL() << "an unknown alignment was accepted";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("\"Middle\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("MiddleLeft"), std::string::npos) << e.what();
    }
    // Base fields come with the class.
    EXPECT_NE(Registry::instance().find("TextLabel")->field("color"), nullptr);
    // raycastTarget is looked up on Image by the derived class's name, with no need to go through
    // Graphic.
    EXPECT_NE(Registry::instance().find("Image")->field("raycastTarget"), nullptr);
    EXPECT_TRUE(Registry::instance().find("Image")->isA(*Registry::instance().find("Graphic")));
}

TEST(Image, PreserveAspectFitsThePictureInsideTheRect) {
    World world;
    Object* o = world.create("img");
    o->makeWidget().sizeDelta = {200, 100};
    auto* img = o->add<Image>();
    auto pic = std::make_shared<Picture>();
    pic->width = 50;
    pic->height = 100;
    img->picture = pic;
    EXPECT_EQ(img->drawRect().size, (Vec2{200, 100}));
    img->preserveAspect = true;
    // The rect allows a scale of 200 / 50 = 4 across but 100 / 100 = 1 down. The smaller one wins,
    // and the 50 x 100 result is centred, so it starts at (-25, -50).
    const Rect r = img->drawRect();
    EXPECT_EQ(r.size, (Vec2{50, 100}));
    EXPECT_EQ(r.min, (Vec2{-25, -50}));
}

TEST(Slider, ValueStaysInRange) {
    World world;
    Object* o = world.create("s");
    auto* s = o->add<Slider>();
    // The range is 0 to 1 until setRange changes it.
    s->setValue(2);
    EXPECT_EQ(s->value, 1);
    s->setValue(-1);
    EXPECT_EQ(s->value, 0);
    // A new range also applies to the value already held: 0 lies below 10 and is raised to it.
    s->setRange(10, 20);
    EXPECT_EQ(s->value, 10);
    s->setValue(15);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);
    // NaN compares false with both limits, so a plain clamp would let it through; the slider falls
    // back to its minimum instead.
    s->setValue(std::nanf(""));
    EXPECT_EQ(s->value, 10);
}

TEST(SpriteRenderer, NamedColoursAndTheTint) {
    World world;
    auto* sr = world.create("sp")->add<SpriteRenderer>();
    // "_Color" and the tint are the same colour under two names, while any other name has a value
    // of its own.
    sr->setColor("_Color", {0.5f, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(sr->tint, (Color{0.5f, 0.5f, 0.5f, 0.25f}));
    EXPECT_EQ(sr->color(), sr->color("_Color"));
    EXPECT_FALSE(sr->hasColor("_EmissionColor"));
    // Reading a colour that was not set gives a default Color, so hasColor is needed to tell the
    // two apart.
    EXPECT_EQ(sr->color("_EmissionColor"), Color{});
    sr->setColor("_EmissionColor", {1, 0, 0, 1});
    EXPECT_EQ(sr->color("_EmissionColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(sr->tint, (Color{0.5f, 0.5f, 0.5f, 0.25f}));
}

TEST(LineWidget, PointsGrowAndMapThroughTheParent) {
    World world;
    Object* parent = world.create("p");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalScale({2, 2, 1});
    auto* line = world.create("line", parent)->add<LineWidget>();
    // Setting point 2 of an empty line creates points 0 and 1 as well and fills them with the new
    // point.
    line->setPoint(2, {1, 1});
    ASSERT_EQ(line->pointCount(), 3);
    EXPECT_EQ(line->points[0], (Vec2{1, 1}));
    line->setPoint(0, {0, 0});
    // Parent scale first, then its position: (1, 1) * 2 + (10, 0) = (12, 2).
    EXPECT_EQ(line->worldPoint(2), (Vec3{12, 2, 0}));
    EXPECT_EQ(line->worldPoint(0), (Vec3{10, 0, 0}));
    line->setPointCount(5);
    // Added points repeat the last one, (1, 1), and not the first, which is now (0, 0).
    EXPECT_EQ(line->points[4], (Vec2{1, 1}));
}

TEST(ParticleEffect, PlaysWhileActiveAndCountsBursts) {
    World world;
    Object* o = world.create("fx");
    auto* fx = o->add<ParticleEffect>();
    EXPECT_FALSE(fx->isPlaying());
    fx->play();
    fx->play();
    EXPECT_TRUE(fx->isPlaying());
    // A second play while the first is still going counts as a burst of its own.
    EXPECT_EQ(fx->plays(), 2u);
    o->setActive(false);
    EXPECT_FALSE(fx->isPlaying());
    fx->play();
    EXPECT_FALSE(fx->isPlaying());  // hidden effects do not play
    // Set while the object is hidden, so the next activation starts the effect without a call to
    // play.
    fx->playOnEnable = true;
    o->setActive(true);
    EXPECT_TRUE(fx->isPlaying());
    fx->stop();
    EXPECT_FALSE(fx->isPlaying());
}

}  // namespace
}  // namespace pb
