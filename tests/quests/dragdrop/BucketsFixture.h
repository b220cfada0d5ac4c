// Two colour buckets as a template, spawned under a canvas beside a story controller: the blue
// bucket ("BucketBlue") on the left, the red one ("BucketRed") on the right, two blue items
// ("Blue1", "Blue2") and a red one ("Red1") above them, the sounds of the shipped content.
// Items are moved through the input path only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "quests/dragdrop/BucketDrop.h"
#include "quests/dragdrop/WinningConditionBuckets.h"
#include "story/FadeControl.h"
#include "tests/support/QuestFixture.h"
#include "tests/support/SceneJson.h"

namespace pb::test {

inline fx::Obj bucketAt(std::string_view colour, Vec2 at) {
    return fx::image(std::string("Bucket") + std::string(colour))
        .id(std::string("bucket") + std::string(colour))
        .at(at)
        .size({260, 280})
        .with("BoxCollider2D", {{"isTrigger", true}, {"size", {200, 180}}})
        .with(std::string("BucketDrop") + std::string(colour));
}

inline fx::Obj itemAt(std::string_view name, std::string_view colour, Vec2 at) {
    const std::string c(colour);
    return fx::image(name)
        .tag(c + "Item")
        .at(at)
        .size({150, 135})
        .with("WidgetGroup")
        .with("BoxCollider2D")
        .with("DragNDropItems" + c, {{"WinningCarrier", fx::refTo("win")},
                                     {"cheerVO", fx::refTo("sounds")},
                                     {"wrongSFX", "_audio\\wrong"},
                                     {"cheer", "_audio\\cheer"},
                                     {"bucket", fx::refTo("bucket" + c)},
                                     {"originPosition", {at.x, at.y, 0}},
                                     {"originalSize", {1, 1, 1}},
                                     {"draggingSize", {1.15, 1.15, 1}}});
}

inline std::string bucketsTemplate(int required = 3) {
    using namespace fx;
    Obj buckets = widget("BucketRow").anchors({0, 0}, {1, 1}).size({0, 0});
    buckets.children({bucketAt("Blue", {-300, -350}), bucketAt("Red", {300, -350})});
    Obj items = widget("Items").anchors({0, 0}, {1, 1}).size({0, 0});
    items.children({itemAt("Blue1", "Blue", {-300, 200}), itemAt("Blue2", "Blue", {-600, 200}),
                    itemAt("Red1", "Red", {300, 200})});
    return objects({quest("Buckets")
                        .id("win")
                        .anchors({0, 0}, {1, 1})
                        .size({0, 0})
                        .with("WinningConditionBuckets", {{"winPRompt", nullptr}, {"recquiredForWin", required}})
                        .children({Obj("ItemSounds").id("sounds").with("AudioSource"), buckets, items})});
}

struct BucketsTest : QuestTest {
    void open(int required = 3) { QuestTest::open(bucketsTemplate(required)); }

    Object& item(std::string_view name) { return h.get(name); }
    BucketSlot& bucket(std::string_view colour) {
        return *h.get(std::string("Bucket") + std::string(colour)).get<BucketSlot>();
    }
    int accepted() { return h.get("Buckets").get<WinningConditionBuckets>()->numberOfItems; }
    std::string lastClip() {
        const auto clips = h.playedClips();
        return clips.empty() ? "" : clips.back();
    }
    // Empty ground between the buckets and the items.
    Vec2 ground() { return h.screenPoint(h.get("BucketRow")) + Vec2{0, -40}; }
};

}  // namespace pb::test
