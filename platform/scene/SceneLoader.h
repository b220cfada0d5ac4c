// The scene loader: builds the objects of a scene file or a template file (JSON), outside any
// world. A scene's roots go to World::attachRoots (see SceneManager); a template is kept by the
// resource store and copied with World::instantiate.
//
// A file holds objects, and may start from a base file and change it:
//
//   {
//     "base": "_scene_bases\\story",       // optional: first build this file (a file key)
//     "objects": [                          // root objects (with a base: roots added to it)
//       {
//         "id": "book",                     // optional; unique in the file and its bases
//         "name": "FlipPagesBook",          // default: the id, or "Object"
//         "tag": "Untagged", "active": true,
//         "transform": {"position": [0, 0, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1]},
//         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//                  "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
//         "components": [
//           {"type": "FadeControl", "enabled": true, "fields": {
//             "sceneCount": 0, "finished": false, "name": "text", "sizes": [1, 2],
//             "fwdButt": {"ref": "forward"},                       // object (or its component) by id
//             "page": {"template": "_scenes\\_lm_s_eng\\001"},     // a template's root (or its component)
//             "flipSFX": "_sfx\\flip",                             // an asset by key, also {"asset": key}
//             "onClick": [{"object": {"ref": "book"}, "component": "FadeControl", "handler": "SceneNumPlus"}]
//           }}
//         ],
//         "children": [ ... ]
//       }
//     ],
//     "overrides": {                        // changes to objects of the base (or of this file)
//       "book": {"fields": {"FadeControl": {"sceneCount": 3}}, "enabled": {"FadeControl": true}},
//       "/Canvas/Title": {"active": false, "transform": {"position": [0, 2]},
//                         "addComponents": [ ... ], "addChildren": [ ... ]}
//     }
//   }
//
// Comments (// and /* */) are allowed. Objects: every key is optional. "transform": position [x, y] or [x, y, z]; rotation as Euler
// degrees [x, y, z] or one number (about z); scale [x, y], [x, y, z] or one number. A widget
// (an object with "rect") is placed by rect.anchoredPosition, so its position may give z only.
// Rect values not given keep the defaults of WidgetRect. Components are created from the
// registry by class name; "fields" are set by name through the registry's field readers.
//
// Field values: numbers, true/false, strings, arrays, keyed tables; vectors and colours as
// arrays (colours also "#rrggbb[aa]"); {"ref": id} for an object of this file or its bases;
// {"template": key} for a template's root; a key string or {"asset": key} for an asset; null for
// nothing. References are resolved once every object of the file exists, so they may point
// forward; field values are applied in file order, base first, so overrides win.
//
// Overrides are keyed by an object's id, or by a path of names from the roots written with a
// leading slash ("/Canvas/Panel/Title"; the first object of each name is taken). They may set
// name, tag, active, transform and rect (only the parts given change), "fields" and "enabled" of
// existing components by class name, and add components and children. The base is built afresh
// for every file that names it; put bases outside the folders loaded as templates.
//
// Errors: bad JSON, unknown keys, components, fields and handlers, references to nothing, values
// of the wrong kind, duplicate ids and keys, and bases that form a cycle refuse the whole file.
// The message names the file, the JSON path (e.g. /objects/3/components/1/fields/levelNum), the
// name at fault and what to change; it is returned and also written to the log.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Loaded.h"
#include "platform/scene/Template.h"

namespace pb {

using SceneRoots = std::vector<std::unique_ptr<Object>>;

class SceneLoader {
public:
    // Registers the template loader with the store if the store has none yet.
    explicit SceneLoader(ResourceStore& store);

    // A scene file by key (".json" may be left out), by path, or from text (fixtures, tools).
    Loaded<SceneRoots> loadScene(std::string_view key);
    Loaded<SceneRoots> loadSceneFile(const std::filesystem::path& file);
    Loaded<SceneRoots> parseScene(std::string_view text, std::string_view fileName);

    // A template file has exactly one root object. Templates named in content are loaded
    // through the store (and cached there); these build a fresh one.
    Loaded<std::shared_ptr<Template>> loadTemplateFile(const std::filesystem::path& file);
    Loaded<std::shared_ptr<Template>> parseTemplate(std::string_view text, std::string_view fileName);

    // Template loader for ".json" files, for ResourceStore::load<Template> and loadAll<Template>.
    static void registerTemplateLoader(ResourceStore& store);

private:
    ResourceStore& store_;
};

}  // namespace pb
