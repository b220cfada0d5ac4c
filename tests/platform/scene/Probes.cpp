/*
 * Enters the test components in the component registry under the names that the scene files give
 * as "type". The constants exist for the effect of their initializers, which run as the program
 * starts, before the test bodies.
 */
#include "Probes.h"

#include "platform/core/Registry.h"

namespace pb::test {
namespace {

// Each string is a key accepted under "fields". The counter clicks has no entry, so a file cannot
// set it and the Click handler raises it.
const auto probe = registerComponent<Probe>("Probe")
                       .field("count", &Probe::count)
                       .field("speed", &Probe::speed)
                       .field("flag", &Probe::flag)
                       .field("label", &Probe::label)
                       .field("size", &Probe::size)
                       .field("offset", &Probe::offset)
                       .field("tint", &Probe::tint)
                       .field("numbers", &Probe::numbers)
                       .field("words", &Probe::words)
                       .field("sizes", &Probe::sizes)
                       .field("target", &Probe::target)
                       .field("peer", &Probe::peer)
                       .field("prefab", &Probe::prefab)
                       .field("picture", &Probe::picture)
                       .field("icon", &Probe::icon)
                       .field("page", &Probe::page)
                       .field("onClick", &Probe::onClick)
                       .handler("Click", &Probe::Click);

const auto label = registerComponent<Label>("Label").field("text", &Label::text);
// Its pure virtual act() rules out creating one.
const auto abstractPart = registerComponent<AbstractPart>("AbstractPart");
const auto seesWholeScene = registerComponent<SeesWholeScene>("SeesWholeScene");

}  // namespace
}  // namespace pb::test
