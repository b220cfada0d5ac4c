// The colour buckets: BucketDropBlue ... BucketDropYellow, one per colour, each waiting for
// the items of its colour (DragNDropItems.h). They differ only in the tag they wait for, kept
// in one table (kBucketColours); the colours themselves are in the pictures.
//
// A bucket matches while an item of its colour is in its trigger area: every collider that
// enters decides the match, and any leave clears it. A drop while it matches snaps the dragged
// item onto the bucket and counts it in the class's numberOfBlueItemsPlaced (one counter per
// colour, all under that name, reset by each new bucket of the colour; written to the log
// only). The item decides acceptance itself, from its own bucket's match, and after an
// acceptance the bucket clears the match 0.5 s later (DelayMatchingBool), unless an item of its
// colour is in it by then: that one is on its way in and must not be turned away.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"
#include "quests/common/DropSlot.h"

namespace pb {
class Collider2D;
}

struct BucketColour {
    const char* bucket;  // component names
    const char* item;
    const char* tag;
};

enum class Colour { Blue, Green, Purple, Red, Yellow };

inline constexpr std::array<BucketColour, 5> kBucketColours = {{
    {"BucketDropBlue", "DragNDropItemsBlue", "BlueItem"},
    {"BucketDropGreen", "DragNDropItemsGreen", "GreenItem"},
    {"BucketDropPurple", "DragNDropItemsPurple", "PurpleItem"},
    {"BucketDropRed", "DragNDropItemsRed", "RedItem"},
    {"BucketDropYellow", "DragNDropItemsYellow", "YellowItem"},
}};

constexpr const BucketColour& colourRow(Colour c) { return kBucketColours[size_t(c)]; }

// What the five share.
class BucketSlot : public DropSlot {
public:
    static constexpr float kClearDelay = 0.5f;

    void onCreated() override;
    void onTriggerEnter(pb::Collider2D& other) override;
    void onTriggerExit(pb::Collider2D& other) override;

    void DelayMatchingBool();
    pb::Sequence DelayIsItMatchingBool();

    // The class's counter of snapped drops.
    virtual int& placedCount() const = 0;
    virtual Colour colour() const = 0;

    // The match as content sees it.
    static bool BucketSlot::*matchField() { return &BucketSlot::isItMatchig; }

protected:
    std::string_view expectedTag() const override { return colourRow(colour()).tag; }
    bool clearsWhenLeft() const override { return true; }
    void snapped(pb::Object& item) override;

private:
    // Whether an enabled collider of this bucket's colour is in the trigger area now.
    bool holdsItsColour() const;

    std::vector<pb::Ref<pb::Collider2D>> inside_;
};

template <Colour C>
class BucketDrop : public BucketSlot {
public:
    static inline int numberOfBlueItemsPlaced = 0;

    int& placedCount() const override { return numberOfBlueItemsPlaced; }
    Colour colour() const override { return C; }
};

using BucketDropBlue = BucketDrop<Colour::Blue>;
using BucketDropGreen = BucketDrop<Colour::Green>;
using BucketDropPurple = BucketDrop<Colour::Purple>;
using BucketDropRed = BucketDrop<Colour::Red>;
using BucketDropYellow = BucketDrop<Colour::Yellow>;
