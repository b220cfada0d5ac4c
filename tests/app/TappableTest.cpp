/*
 * Loads one scene of hidden, transparent, overlapping and off-screen objects and asks
 * whyNotTappable about them, passing each object's own screen point. The answer is an optional
 * reason: no value means a press there counts for the object, and value_or turns that into the
 * empty string the table uses. A last query passes a point chosen by hand. The texts are compared
 * whole, so rewording a reason breaks these rows.
 */
#include <gtest/gtest.h>

#include "app/Tappable.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

// One small corner of the canvas per reason, and the cases a press does reach.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Plain", "rect": {"anchoredPosition": [-700, 450], "sizeDelta": [150, 100]},
     "components": [{"type": "Image"}]},
    {"name": "Far", "rect": {"anchoredPosition": [1500, 0], "sizeDelta": [150, 100]},
     "components": [{"type": "Image"}]},
    {"name": "Folded", "active": false, "rect": {"anchoredPosition": [-400, 450], "sizeDelta": [150, 100]},
     "children": [{"name": "InFolded", "rect": {"sizeDelta": [150, 100]}, "components": [{"type": "Image"}]}]},
    {"name": "Faded", "rect": {"anchoredPosition": [-100, 450], "sizeDelta": [150, 100]},
     "components": [{"type": "WidgetGroup", "fields": {"alpha": 0.5}}],
     "children": [{"name": "Clear", "rect": {"sizeDelta": [150, 100]},
                   "components": [{"type": "WidgetGroup", "fields": {"alpha": 0}}],
                   "children": [{"name": "InClear", "rect": {"sizeDelta": [150, 100]},
                                 "components": [{"type": "Image"}]}]}]},
    {"name": "Ghost", "rect": {"anchoredPosition": [200, 450], "sizeDelta": [150, 100]},
     "components": [{"type": "WidgetGroup", "fields": {"blocksRaycasts": false}}, {"type": "Image"}],
     "children": [{"name": "InGhost", "rect": {"sizeDelta": [150, 100]}, "components": [{"type": "Image"}]}]},
    {"name": "Under", "rect": {"anchoredPosition": [500, 450], "sizeDelta": [150, 100]},
     "components": [{"type": "Image"}]},
    {"name": "Over", "rect": {"anchoredPosition": [500, 450], "sizeDelta": [300, 200]},
     "components": [{"type": "Image"}]},
    {"name": "Button", "rect": {"anchoredPosition": [-700, -400], "sizeDelta": [300, 120]},
     "components": [{"type": "Image"}],
     "children": [{"name": "Caption", "rect": {"sizeDelta": [300, 120]}, "components": [{"type": "TextLabel"}]}]},
    {"name": "Panel", "rect": {"anchoredPosition": [-200, -400], "sizeDelta": [400, 200]},
     "components": [{"type": "Image"}], "children": [{"name": "Hole", "rect": {"sizeDelta": [100, 50]}}]},
    {"name": "Mark", "rect": {"anchoredPosition": [300, -400], "sizeDelta": [100, 50]}},
    {"name": "Cover", "rect": {"sizeDelta": [300, 300]}, "components": [{"type": "Image"}]}
  ]},
  {"name": "Rock", "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]},
  {"name": "Pebble"}
]})";

TEST(Tappable, RefusesWhatAPersonCouldNotPressAndSaysWhy) {
    test::Harness h;
    h.scene(kScene);
    h.frames(1);
    // A reason names the object to blame. InClear sits below both Faded, at alpha 0.5, and Clear,
    // at alpha 0, and only Clear is named; asked about Clear itself, the wording becomes "it is".
    // Far shows the canvas scale: its 1500 units land 1000 pixels right of the view's centre at
    // 640, hence 1640. Under and Over share a centre, and Over is both later in the list and
    // larger.
    const struct {
        const char* name;
        const char* why;  // empty: tappable
    } cases[] = {
        {"Plain", ""},
        {"Far", "off screen (at 1640, 400, outside the 1280 x 800 view)"},
        {"InFolded", "inside \"Folded\", which is hidden"},
        {"InClear", "inside \"Clear\", which is fully transparent"},
        {"Clear", "it is fully transparent"},
        {"InGhost", "inside \"Ghost\", which is a group that lets the pointer through"},
        {"Under", "covered by \"Over\""},
        {"Over", ""},
        {"Button", ""},  // the press lands on its caption
        {"Hole", ""},    // no graphic of its own: the panel beneath takes the press
        {"Mark", ""},    // nothing there takes the pointer
        {"Rock", ""},    // under a widget, but its collider gets the press
        {"Pebble", "covered by \"Cover\""},
    };
    Object& canvas = h.get("Canvas");
    for (const auto& c : cases) {
        // A name the world search does not return is looked for below the canvas. Rock and Pebble
        // are roots beside the canvas, so for them only this first search can succeed.
        Object* o = h.world().find(c.name);
        if (!o) o = canvas.findDescendant(c.name);
        // Ends the test at a name found by neither search, because the pointer is dereferenced
        // next.
        ASSERT_TRUE(o) << c.name;
        EXPECT_EQ(whyNotTappable(h.engine(), *o, h.screenPoint(*o)).value_or(""), c.why) << c.name;
    }
    // Plain is tappable at its own point in the table, but x = -1 lies just left of the view, so
    // the refusal follows from the point passed in.
    EXPECT_EQ(whyNotTappable(h.engine(), h.get("Plain"), {-1, 10}).value_or(""),
              "off screen (at -1, 10, outside the 1280 x 800 view)");
}

}  // namespace
}  // namespace pb
