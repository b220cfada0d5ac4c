/*
 * Runs one card. Setup deals it a picture and a press callback; ShowCard and HideCard just choose
 * a target rotation and raise m_Animate, and onFrame then steps the button towards the target
 * until AnimateCard lowers the flag. The visible side is not stored but read back from the
 * button's rotation after each step, so a turn can be reversed halfway without extra state.
 */
#include "quests/memory/Card.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "quests/memory/GameManagerPairs.h"

void Card::onFrame() {
    if (m_Animate) AnimateCard();
}

void Card::Setup(int childid, int pairid, std::shared_ptr<pb::Picture> sprite) {
    ChildId = childid;
    PairId = pairid;
    if (pb::Image* image = m_Image.get()) image->picture = std::move(sprite);
    // No step runs until a turn starts, so the face is matched to the button's present rotation
    // here.
    showSide();
    pb::Button* button = m_Button.get();
    if (!button) return;
    // Keeps a second Setup from stacking listeners, which would report one press twice.
    button->removeAllListeners();
    // Holds a Ref and not the bare pointer, so a press does nothing once the card no longer
    // resolves.
    button->addListener([self = pb::Ref<Card>(this), childid] {
        Card* card = self.get();
        if (!card) return;
        if (GameManagerPairs* game = Singleton<GameManagerPairs>::Instance(card->world())) game->SelectedCard(childid);
    });
}

void Card::ShowCard() {
    m_Target = faceUp();
    m_Animate = true;
}

void Card::HideCard() {
    m_Target = faceDown();
    m_Animate = true;
}

void Card::AnimateCard() {
    pb::Object* button = m_Button.owner();
    if (!button) {
        m_Animate = false;
        return;
    }
    // At the default 25 degrees a frame a half turn takes eight frames: the fourth reaches 100,
    // where the face appears, the seventh 175, and the last is cut short at 180.
    const pb::Quat now = pb::Quat::rotateTowards(button->localRotation(), m_Target, m_Speed);
    if (pb::Quat::angle(now, m_Target) <= kArrived) {
        button->setLocalRotation(m_Target);
        m_Animate = false;
    } else {
        button->setLocalRotation(now);
    }
    showSide();
}

float Card::turned() const {
    const pb::Object* button = m_Button.owner();
    // A card without a button counts as face down, so showSide hides its face.
    return button ? pb::Quat::angle(button->localRotation(), faceDown()) : 0.0f;
}

pb::Object* Card::face() const {
    pb::Object* picture = m_Image.owner();
    const pb::Object* button = m_Button.owner();
    // Climbs from the picture to the ancestor directly under the button, so that whole branch is
    // switched and not just the image.
    for (pb::Object* o = picture; o && button; o = o->parent())
        if (o->parent() == button) return o;
    return picture;
}

void Card::showSide() {
    pb::Object* f = face();
    const bool up = turned() > 90.0f;
    if (f && f->activeSelf() != up) f->setActive(up);
}

namespace {
const auto reg = pb::registerComponent<Card>("Card")
                     .field("m_Button", &Card::m_Button)
                     .field("m_Image", &Card::m_Image)
                     .field("m_Speed", &Card::m_Speed)
                     .field("m_Animate", &Card::m_Animate)
                     .field("ChildId", &Card::ChildId)
                     .field("PairId", &Card::PairId);
}
