// LocalisedLabel: a label whose five texts are scene data (English, German, Spanish, Croatian,
// Hungarian), for the menu's additions beyond the language manager's table: the grown-ups'
// gate, the sound controls, the "coming soon" marks. It writes the text of the run's language
// when it becomes active and on every frame after, so a language change shows at once; writing
// the same text again costs nothing. A language outside 1 to 5 leaves the label as it is.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

class LocalisedLabel : public pb::Component {
public:
    std::vector<std::string> texts;

    void onEnabled() override { write(); }
    void onFrame() override { write(); }

    // The text for a language (1 to 5); null when there is none.
    const std::string* textFor(int language) const;

private:
    void write();
};
