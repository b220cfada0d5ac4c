/*
 * Turns the stages of a drag into tweens, sounds and a count. A press raises the item, the drag's
 * start grows it, and the release reads the matching flag of its own bucket to choose between
 * accepted and rejected. Acceptance passes control on to the win condition and then to the bucket.
 */
#include "quests/dragdrop/DragNDropItems.h"

#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/time/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/dragdrop/WinningConditionBuckets.h"

namespace {

// The opacity of an item's own group; the tween ends with the item, and the group with it.
pb::Tween fade(pb::Object& item, pb::WidgetGroup& group, float to, float seconds) {
    // The tween works on three-part values, so the opacity travels in x while y and z stay 0: a
    // fade from 1 to 0 runs from {1, 0, 0} to {0, 0, 0}.
    auto get = [&group] { return pb::Vec3{group.alpha, 0, 0}; };
    auto set = [&group](pb::Vec3 v) { group.alpha = v.x; };
    return pb::tweenValue(item, get, set, {to, 0, 0}, seconds);
}

}  // namespace

void BucketItem::onCreated() { fetchOwnParts(); }

void BucketItem::pressed() {
    m_IndexNumber = kFrontPosition;
    bringToFront(m_IndexNumber);
}

void BucketItem::dragBegan() {
    pb::startTween(world(), pb::localScale(object(), draggingSize, kGrowTime).ease(pb::Ease::InOutQuart));
}

void BucketItem::dragEnded() {
    BucketSlot* own = ownBucket();
    // Without a bucket component of its colour the item gets no verdict: it starts no tween and
    // plays no sound here.
    if (!own) return;
    if (own->matching())
        accepted(*own);
    else
        rejected();
}

// Both tweens start together and share kSettleTime, so the item reaches its place and its size at
// the same moment.
void BucketItem::rejected() {
    pb::startTween(world(),
                   pb::anchoredPosition(object(), originPosition.xy(), kSettleTime).ease(pb::Ease::InOutQuart));
    pb::startTween(world(), pb::localScale(object(), originalSize, kSettleTime).ease(pb::Ease::InOutQuart));
    say(wrongSFX);
}

void BucketItem::accepted(BucketSlot& into) {
    pb::startTween(world(), pb::localScale(object(), {0, 0, 0}, kSettleTime).ease(pb::Ease::InOutQuart));
    if (auto* box = object().get<pb::BoxCollider2D>()) box->setEnabled(false);
    if (pb::WidgetGroup* group = canvasGroup.get()) pb::startTween(world(), fade(object(), *group, 0, kSettleTime));
    auto* win = pb::componentOn<WinningConditionBuckets>(WinningCarrier.get());
    // The shrinking and fading above need no win condition, but the count, the cheer and the call
    // to the bucket do.
    if (!win) return;
    // The count goes up before the check is requested, so the check includes this item.
    ++win->numberOfItems;
    win->CheckIfAllBucketsAreFilledWithDelay();
    say(cheer);
    into.DelayMatchingBool();
}

// Both sounds share one source, so the clip must be set before play.
void BucketItem::say(const std::shared_ptr<pb::AudioClip>& clip) {
    pb::AudioSource* source = cheerVO.get();
    if (!source) return;
    source->setClip(clip);
    source->play();
}

namespace {

template <size_t... I>
int registerItems(std::index_sequence<I...>) {
    (pb::registerComponent<DragNDropItems<Colour(I)>>(kBucketColours[I].item)
         .field("m_IndexNumber", &BucketItem::m_IndexNumber)
         .field("canvas", &BucketItem::canvas)
         .field("WinningCarrier", &BucketItem::WinningCarrier)
         .field("cheerVO", &BucketItem::cheerVO)
         .field("wrongSFX", &BucketItem::wrongSFX)
         .field("cheer", &BucketItem::cheer)
         .field("rectTransform", &BucketItem::rectTransform)
         .field("canvasGroup", &BucketItem::canvasGroup)
         .field("bucket", &BucketItem::bucket)
         .field("originPosition", &BucketItem::originPosition)
         .field("originalSize", &BucketItem::originalSize)
         .field("draggingSize", &BucketItem::draggingSize),
     ...);
    return 0;
}

const int reg = registerItems(std::make_index_sequence<kBucketColours.size()>());

}  // namespace
