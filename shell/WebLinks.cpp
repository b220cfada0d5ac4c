#include "shell/WebLinks.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unordered_map>

#include "platform/core/UrlOpener.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceStore.h"

namespace {

constexpr const char* kFile = "app.json";

// One address of the file; a missing, non-text or non-web value is reported and left empty.
std::string readAddress(const nlohmann::json& doc, const char* key, const std::filesystem::path& file) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        pb::log::error("{}: \"{}\" is missing; add it as an https address. The link opens nothing.", file.string(),
                       key);
        return {};
    }
    if (!it->is_string()) {
        pb::log::error("{}: \"{}\" must be a text (an https address). The link opens nothing.", file.string(), key);
        return {};
    }
    std::string address = it->get<std::string>();
    if (!pb::isWebAddress(address)) {
        pb::log::error("{}: \"{}\" is not an http or https address: {}. The link opens nothing.", file.string(), key,
                       nlohmann::json(address).dump());
        return {};
    }
    return address;
}

WebLinks readLinks(pb::World& world) {
    auto* store = world.service<pb::ResourceStore>();
    if (!store) {
        pb::log::error("web links: no resource store to read {} from; the links open nothing", kFile);
        return {};
    }
    auto file = store->resolve(kFile);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        pb::log::error("web links: {} is not in the content roots; add it with projectWebsite, privacyPolicy "
                       "and termsAndConditions. The links open nothing.",
                       kFile);
        return {};
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        pb::log::error("{}: cannot be read; the links open nothing", file->string());
        return {};
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        pb::log::error("{}: not a JSON object of addresses; the links open nothing", file->string());
        return {};
    }
    WebLinks links;
    links.projectWebsite = readAddress(doc, "projectWebsite", *file);
    links.privacyPolicy = readAddress(doc, "privacyPolicy", *file);
    links.termsAndConditions = readAddress(doc, "termsAndConditions", *file);
    return links;
}

}  // namespace

const WebLinks& webLinks(pb::World& world) {
    // The links are a service of the world, so a front end may provide its own. Read ones are
    // held here by world; a world found again at a known address is a new one (a live world
    // keeps its service), so its entry is replaced rather than reused.
    if (auto* known = world.service<WebLinks>()) return *known;
    static std::unordered_map<const pb::World*, std::unique_ptr<WebLinks>> read;
    auto& slot = read[&world];
    slot = std::make_unique<WebLinks>(readLinks(world));
    world.provide<WebLinks>(slot.get());
    return *slot;
}
