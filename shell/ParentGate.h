// ParentGate: stands between the menu's web links and the browser. A link asks the gate,
// which shows its panel (a grown-up's task: hold a button for a few seconds, see HoldButton)
// and opens the address only when the task is done; closing the panel forgets the address. A
// quick tap, or any number of them, opens nothing.
//
// The gate offers itself to the world while its object lives, so the settings links and the
// name page's data-notice link find it without being wired to it. Its object stays active;
// the panel is what shows and hides. Where no gate lives (a scene without one), a link opens
// at once.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
class World;
}  // namespace pb

class ParentGate : public pb::Component {
public:
    pb::Ref<pb::Object> panel;

    void onCreated() override;
    void onDestroyed() override;

    // Shows the task; the address opens when it is done.
    void ask(std::string address);
    // Handlers: the task is done (the hold button), or the panel is closed.
    void Confirm();
    void Cancel();

    const std::string& waiting() const { return waiting_; }

private:
    std::string waiting_;
};

// Opens a web address behind the world's gate, or at once where there is none. An empty address
// (a missing or bad app.json, already reported) opens nothing.
void openWebPage(pb::World& world, const std::string& address);
