/*
 * Registers the counter's fields and its handler by name, and rewrites the label's text on
 * creation and after each Increment.
 */
#include "app/demo/DemoCounter.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace pb {

namespace {
const auto reg = registerComponent<DemoCounter>("DemoCounter")
                     .field("label", &DemoCounter::label)
                     .field("prefix", &DemoCounter::prefix)
                     .field("count", &DemoCounter::count)
                     .handler("Increment", &DemoCounter::Increment);
}  // namespace

void DemoCounter::Increment() {
    ++count;
    show();
}

void DemoCounter::show() {
    // With no label to show it on, the count still advances.
    if (TextLabel* l = label.get()) l->text = prefix + std::to_string(count);
}

}  // namespace pb
