// The project's web addresses (site, privacy policy, terms and conditions), read once per world
// from app.json in the content roots. A missing or malformed file is logged as an error and
// leaves the addresses empty, so the links open nothing.
#pragma once

#include <string>

namespace pb {
class World;
}

struct WebLinks {
    std::string projectWebsite, privacyPolicy, termsAndConditions;
};

const WebLinks& webLinks(pb::World& world);
