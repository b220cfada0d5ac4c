// menutexts: writes the English texts of the menu's localised labels into the menu scene, so
// the scene as authored reads in English. The language manager rewrites them for the chosen
// language; when the stored language is one it does not know, it leaves them as they are, and
// the menu is still readable (and the language page usable) instead of blank.
//
//   menutexts SCENE_IN SCENE_OUT
//
// The labels are the ones the scene's LanguageManager refers to, with the rules of its refresh
// (upper-cased buttons, the greeting without a name, the link's font size from its sentence).
// The texts come from the language manager's table, so each is written in one place only.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "localisation/MenuTexts.h"
#include "localisation/UpperCase.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every object of the scene by its id, and the component that is the language manager.
void index(Json& objects, std::map<std::string, Json*>& byId, Json*& manager) {
    if (!objects.is_array()) return;
    for (Json& o : objects) {
        if (!o.is_object()) continue;
        if (o.contains("id") && o["id"].is_string()) byId[o["id"].get<std::string>()] = &o;
        if (o.contains("components") && o["components"].is_array())
            for (Json& c : o["components"])
                if (c.is_object() && c.value("type", "") == "LanguageManager") manager = &c;
        if (o.contains("children")) index(o["children"], byId, manager);
    }
}

Json* labelOf(Json* object) {
    if (!object || !object->contains("components")) return nullptr;
    for (Json& c : (*object)["components"])
        if (c.is_object() && c.value("type", "") == "TextLabel") {
            if (!c.contains("fields")) c["fields"] = Json::object();
            return &c["fields"];
        }
    return nullptr;
}

Json* referenced(const Json& fields, std::string_view field, std::map<std::string, Json*>& byId) {
    const auto f = fields.find(std::string(field));
    if (f == fields.end() || !f->is_object() || !f->contains("ref") || !(*f)["ref"].is_string()) return nullptr;
    const auto it = byId.find((*f)["ref"].get<std::string>());
    return it == byId.end() ? nullptr : labelOf(it->second);
}

std::string english(const MenuText& row) {
    const std::string_view text = row.texts[0];
    return row.rule == TextRule::UpperCase ? upperCased(text) : std::string(text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: menutexts SCENE_IN SCENE_OUT\n");
        return 2;
    }
    const fs::path in = argv[1], out = argv[2];
    try {
        std::ifstream file(in, std::ios::binary);
        if (!file) throw Error("cannot read " + in.string());
        Json scene = Json::parse(file, nullptr, true, true);
        std::map<std::string, Json*> byId;
        Json* manager = nullptr;
        index(scene["objects"], byId, manager);
        if (!manager || !manager->contains("fields")) throw Error(in.string() + ": no LanguageManager with fields");
        const Json& fields = (*manager)["fields"];
        for (const MenuText& row : menuTexts()) {
            Json* label = referenced(fields, row.label, byId);
            if (!label) throw Error(in.string() + ": LanguageManager." + std::string(row.label) + " is not a text label");
            if (row.fontSizeFrom)
                for (const MenuText& from : menuTexts())
                    if (from.field == row.fontSizeFrom)
                        if (Json* source = referenced(fields, from.label, byId); source && source->contains("fontSize"))
                            (*label)["fontSize"] = (*source)["fontSize"];
            (*label)["text"] = english(row);
        }
        fs::create_directories(out.parent_path());
        std::ofstream written(out, std::ios::binary);
        written << "// Built from content/_scene_src/" << in.filename().string()
                << " by tools/scenegen and tools/menutexts: edit the source, not this file.\n"
                << scene.dump(1) << '\n';
        written.close();
        if (!written) throw Error("cannot write " + out.string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "menutexts: %s\n", e.what());
        return 1;
    }
    return 0;
}
