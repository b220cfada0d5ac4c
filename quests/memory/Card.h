// Card: one card of the memory pairs game. Its button is what turns: about the horizontal axis,
// m_Speed degrees a frame, face down at no rotation and face up at 180 degrees about x. A turning
// card narrows to its edge at 90 degrees and widens again showing its other side.
//
// The picture is set on m_Image once, at the deal. The card's face is the child of the button
// that holds m_Image (or m_Image's own object), authored turned over (180 degrees about x) so
// that it reads upright when the button is face up. The face is shown while the button is turned
// past edge on, so the button's own picture (the back) is what shows while the card is face down.
// A press runs SelectedCard of the one live game (Singleton<GameManagerPairs>).
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pb {
class Button;
class Image;
class Object;
struct Picture;
}  // namespace pb

class Card : public pb::Component {
public:
    // Closer to the target than this (degrees), the turn is over.
    static constexpr float kArrived = 0.01f;

    pb::Ref<pb::Button> m_Button;
    pb::Ref<pb::Image> m_Image;
    float m_Speed = 25;
    pb::Quat m_Target;
    bool m_Animate = false;
    int ChildId = 0;
    int PairId = 0;

    static pb::Quat faceDown() { return pb::Quat::fromEuler({0, 0, 0}); }
    static pb::Quat faceUp() { return pb::Quat::fromEuler({180, 0, 0}); }

    void onFrame() override;

    void Setup(int childid, int pairid, std::shared_ptr<pb::Picture> sprite);
    void ShowCard();
    void HideCard();
    // One frame's step of the turn.
    void AnimateCard();

    // Degrees the button is turned from face down (0 to 180).
    float turned() const;

private:
    pb::Object* face() const;
    void showSide();
};
