// Narrative: a narration to show sentence by sentence, with the name shown beside it. Scenes
// write it as a keyed table: {"playerName": "Ana", "narrationTxt": ["One.", "Two."]}; a key
// left out stays empty, an unknown key refuses the file.
#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"

struct Narrative {
    std::string playerName;
    std::vector<std::string> narrationTxt;
};

namespace pb {
template <>
struct FieldTraits<Narrative> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "narrative {playerName, narrationTxt}"; }
    static void read(Narrative& v, FieldInput& in);
    static std::string show(const Narrative& v);
    static void remap(Narrative&, const RemapTable&) {}
};
}  // namespace pb
