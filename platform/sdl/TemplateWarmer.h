// TemplateWarmer: has the pictures of template copies decoded before the copies are made. It
// looks at the templates loaded in the world's resource store, folder by folder (in file order,
// as loadAll gives them). A template with a copy in the world (a live object with its root's
// name, under a parent) shows where its folder is in use and where its copies go: the pictures
// of the one before it, itself and the next two are warmed at the sizes they would be drawn at
// under that parent. Once the copy is gone, the next two stay warm (the next quest of a story
// is ready when its page comes). A folder none of whose templates has been copied yet has its
// first template warmed as if it covered the canvas, while copies of other folders are live
// (templates loaded together are used together). A story's next pages are so ready well before
// the reader turns to them, while only a few pages' textures are kept.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/sdl/WorldRenderer.h"

namespace pb {

class Object;
class PictureCache;
class ResourceStore;
class World;
struct Template;

class TemplateWarmer {
public:
    static constexpr size_t kBehind = 1;
    static constexpr size_t kAhead = 2;

    explicit TemplateWarmer(PictureCache& pictures);
    ~TemplateWarmer();
    TemplateWarmer(const TemplateWarmer&) = delete;
    TemplateWarmer& operator=(const TemplateWarmer&) = delete;

    // After `renderer` has drawn `world` (the sizes are those of its view).
    void update(World& world, const WorldRenderer& renderer);

    // Templates warmed by the last update.
    size_t warmedTemplates() const { return warmed_; }

private:
    struct Folder {
        std::vector<std::shared_ptr<Template>> templates;
        size_t cursor = 0;  // the template copied last
        Ref<Object> parent; // where it was copied to
        bool copied = false;
    };
    struct Place {
        size_t folder = 0;
        size_t index = 0;
    };
    // A copy of a template under an object that stands in for the parent of its copies.
    struct StandIn {
        std::unique_ptr<Object> parent;
        Object* root = nullptr;
    };

    void reindex(ResourceStore& store);
    void warm(const Template& t, const Object& parent, const WorldRenderer& renderer);

    PictureCache& pictures_;
    size_t seenLoads_ = 0;
    bool indexed_ = false;
    std::vector<Folder> folders_;
    std::unordered_map<std::string, std::vector<Place>> byRootName_;
    std::unordered_map<const Template*, StandIn> standIns_;
    std::vector<bool> live_;
    std::vector<WorldRenderer::PictureUse> uses_;
    size_t warmed_ = 0;
};

}  // namespace pb
