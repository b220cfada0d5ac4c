/*
 * Holds one web address back until a panel's task is confirmed. openWebPage hands the address to
 * the gate registered in the world, ask stores it and shows the panel, and Confirm or Cancel
 * empties the store again.
 */
#include "shell/ParentGate.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/UrlOpener.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

void ParentGate::onCreated() { world().provide<ParentGate>(this); }

void ParentGate::onDestroyed() {
    // Another gate may have registered since; withdrawing only this one leaves that newer gate in
    // service.
    if (world().service<ParentGate>() == this) world().provide<ParentGate>(nullptr);
}

void ParentGate::ask(std::string address) {
    if (!panel) {
        pb::log::info("ParentGate: no panel to show; {} not opened", address);
        return;
    }
    waiting_ = std::move(address);
    panel->setActive(true);
}

void ParentGate::Confirm() {
    if (panel) panel->setActive(false);
    // The address is taken out before it is opened, so a second Confirm finds an empty string and
    // opens nothing.
    const std::string address = std::move(waiting_);
    waiting_.clear();
    if (address.empty()) return;
    if (auto* urls = world().service<pb::UrlOpener>()) urls->open(address);
}

void ParentGate::Cancel() {
    waiting_.clear();
    if (panel) panel->setActive(false);
}

void openWebPage(pb::World& world, const std::string& address) {
    if (address.empty()) return;
    if (auto* gate = world.service<ParentGate>()) {
        gate->ask(address);
        return;
    }
    if (auto* urls = world.service<pb::UrlOpener>()) urls->open(address);
}

namespace {
const auto reg = pb::registerComponent<ParentGate>("ParentGate")
                     .field("panel", &ParentGate::panel)
                     .handler("Confirm", &ParentGate::Confirm)
                     .handler("Cancel", &ParentGate::Cancel);
}
