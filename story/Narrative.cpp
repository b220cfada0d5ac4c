/*
 * Reads a narrative from scene data and formats one as text, leaving the members to the string and
 * list traits.
 */
#include "story/Narrative.h"

namespace pb {

void FieldTraits<Narrative>::read(Narrative& v, FieldInput& in) {
    // Filled apart and moved into `v` at the end, so an unknown key throws with `v` unchanged;
    // null input yields an empty narrative.
    Narrative out;
    if (!in.isNull())
        in.readMembers([&](const std::string& key, FieldInput& e) {
            if (key == "playerName")
                FieldTraits<std::string>::read(out.playerName, e);
            else if (key == "narrationTxt")
                FieldTraits<std::vector<std::string>>::read(out.narrationTxt, e);
            else
                throw FieldError("unknown key \"" + key + "\" in a narrative (use playerName, narrationTxt)");
        });
    v = std::move(out);
}

std::string FieldTraits<Narrative>::show(const Narrative& v) {
    return v.playerName + ": " + FieldTraits<std::vector<std::string>>::show(v.narrationTxt);
}

}  // namespace pb
