// The colour items: DragNDropItemsBlue ... DragNDropItemsYellow, the things a child sorts into
// the buckets (BucketDrop.h). They differ only in the bucket component they read.
//
// A press brings the item to the front (child position 12); a drag grows it to draggingSize
// and carries it at 70 % opacity. Let go, it asks the bucket of its own colour (`bucket`), not
// the one under the finger, whether it matches: if not, it flies back to originPosition at
// originalSize with the wrong sound; if so, it shrinks and fades into the bucket with a cheer,
// its collider goes off so it can no longer be touched, and it counts on the
// WinningConditionBuckets of WinningCarrier.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "quests/common/DragItem.h"
#include "quests/dragdrop/BucketDrop.h"

namespace pb {
class AudioSource;
}

class BucketItem : public DragItem {
public:
    static constexpr int kFrontPosition = 12;
    static constexpr float kDragOpacity = 0.7f;
    static constexpr float kGrowTime = 0.2f;
    static constexpr float kSettleTime = 0.5f;

    int m_IndexNumber = 0;
    pb::Ref<pb::Object> WinningCarrier;
    pb::Ref<pb::AudioSource> cheerVO;
    std::shared_ptr<pb::AudioClip> wrongSFX;
    std::shared_ptr<pb::AudioClip> cheer;
    pb::Ref<pb::Object> bucket;
    pb::Vec3 originPosition;
    pb::Vec3 originalSize{1, 1, 1};
    pb::Vec3 draggingSize{1, 1, 1};

    void onCreated() override;

protected:
    // The bucket component of the item's own colour on `bucket`, or null.
    virtual BucketSlot* ownBucket() const = 0;

    void pressed() override;
    float dragOpacity() const override { return kDragOpacity; }
    void dragBegan() override;
    void dragEnded() override;

private:
    void rejected();
    void accepted(BucketSlot& into);
    void say(const std::shared_ptr<pb::AudioClip>& clip);
};

template <Colour C>
class DragNDropItems : public BucketItem {
protected:
    BucketSlot* ownBucket() const override { return pb::componentOn<BucketDrop<C>>(bucket.get()); }
};

using DragNDropItemsBlue = DragNDropItems<Colour::Blue>;
using DragNDropItemsGreen = DragNDropItems<Colour::Green>;
using DragNDropItemsPurple = DragNDropItems<Colour::Purple>;
using DragNDropItemsRed = DragNDropItems<Colour::Red>;
using DragNDropItemsYellow = DragNDropItems<Colour::Yellow>;
