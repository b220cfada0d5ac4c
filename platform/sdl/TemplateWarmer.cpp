/*
 * Works out which templates are likely to be copied next and asks the picture cache for their
 * pictures at the size they would be drawn. Each update rebuilds the folder index if the store's
 * load count has changed, then looks for live copies by root name and moves each folder's cursor
 * to the one found. From the cursor it picks neighbours and lays each out in a private clone, from
 * which the renderer lists pictures and pixel sizes. Cursor, parent and the copied flag outlive
 * both the copy and a reindex.
 */
#include "platform/sdl/TemplateWarmer.h"

#include <algorithm>
#include <map>

#include "platform/core/World.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Template.h"
#include "platform/sdl/PictureCache.h"
#include "platform/ui/Canvas.h"

namespace pb {

namespace {

// A key without a backslash gives an empty folder, so all such keys share one.
std::string_view folderOf(std::string_view key) {
    const size_t cut = key.rfind('\\');
    return cut == std::string_view::npos ? std::string_view() : key.substr(0, cut);
}

const Object* canvasOf(const World& world) {
    for (const auto& root : world.roots())
        if (root->activeInHierarchy() && !root->destroyed() && root->get<Canvas>()) return root.get();
    return nullptr;
}

}  // namespace

TemplateWarmer::TemplateWarmer(PictureCache& pictures) : pictures_(pictures) {}

TemplateWarmer::~TemplateWarmer() = default;

void TemplateWarmer::reindex(ResourceStore& store) {
    // What was learnt of the folders seen before stays.
    std::map<std::string, Folder, std::less<>> old;
    for (Folder& f : folders_)
        if (!f.templates.empty()) old.emplace(std::string(folderOf(f.templates.front()->key)), std::move(f));
    folders_.clear();
    byRootName_.clear();
    std::map<std::string, size_t, std::less<>> index;
    // The store gives them in key order, which within a folder is the order of loadAll.
    for (auto& t : store.loaded<Template>()) {
        if (!t || !t->root) continue;
        const std::string_view folder = folderOf(t->key);
        auto it = index.find(folder);
        if (it == index.end()) {
            it = index.emplace(std::string(folder), folders_.size()).first;
            Folder f;
            if (auto o = old.find(folder); o != old.end()) {
                // The old cursor may lie past the end of the new list. That does no harm: the loop
                // ahead stops at the list's size, and the loop behind runs only after a live copy
                // has set the cursor afresh.
                f.cursor = o->second.cursor;
                f.parent = o->second.parent;
                f.copied = o->second.copied;
            }
            folders_.push_back(std::move(f));
        }
        auto& list = folders_[it->second].templates;
        byRootName_[t->root->name()].push_back({it->second, list.size()});
        list.push_back(t);
    }
}

void TemplateWarmer::update(World& world, const WorldRenderer& renderer) {
    warmed_ = 0;
    if (!pictures_.hasWorker()) return;
    ResourceStore* store = world.service<ResourceStore>();
    if (!store) return;
    // indexed_ makes the first pass run even when the load count is still 0.
    if (!indexed_ || store->loadedCount() != seenLoads_) {
        reindex(*store);
        seenLoads_ = store->loadedCount();
        indexed_ = true;
    }
    live_.assign(folders_.size(), false);
    for (const auto& [name, places] : byRootName_) {
        Object* copy = world.find(name);
        if (!copy || !copy->parent()) continue;
        // Templates in several places can share a root name; a live copy then moves the cursor of
        // each folder concerned.
        for (const Place& p : places) {
            Folder& f = folders_[p.folder];
            f.cursor = p.index;
            f.parent = copy->parent();
            f.copied = true;
            live_[p.folder] = true;
        }
    }
    const bool anyLive = std::find(live_.begin(), live_.end(), true) != live_.end();
    const Object* canvas = anyLive ? canvasOf(world) : nullptr;
    for (size_t i = 0; i < folders_.size(); ++i) {
        Folder& f = folders_[i];
        const auto& list = f.templates;
        if (const Object* parent = f.parent.get(); parent && parent->activeInHierarchy()) {
            // The next ones first: they are the likelier.
            const size_t to = std::min(list.size(), f.cursor + kAhead + 1);
            // With 10 templates and the cursor at 3, this warms 4 and 5, and the loop below warms
            // 2 and 3 while a copy is live.
            for (size_t k = f.cursor + 1; k < to; ++k) warm(*list[k], *parent, renderer);
            if (live_[i])
                for (size_t k = f.cursor >= kBehind ? f.cursor - kBehind : 0; k <= f.cursor; ++k)
                    warm(*list[k], *parent, renderer);
        } else if (!f.copied && canvas && !list.empty()) {
            warm(*list.front(), *canvas, renderer);
        }
    }
}

void TemplateWarmer::warm(const Template& t, const Object& parent, const WorldRenderer& renderer) {
    StandIn& s = standIns_[&t];
    if (!s.parent) {
        // Cloned once per template and kept. The clone hangs under its own parent and not in the
        // world, so it is not itself taken for a live copy.
        s.parent = std::make_unique<Object>("stand-in");
        s.root = s.parent->addChild(t.root->cloneTree());
    }
    // The same rect as the parent, so that the copy is laid out as it would be there.
    if (const WidgetRect* r = parent.widget()) {
        // Set on every call, since the parent may have been resized or be another object than last
        // time.
        WidgetRect& mine = s.parent->makeWidget();
        mine.pivot = r->pivot;
        mine.sizeDelta = parent.rectSize();
    }
    uses_.clear();
    renderer.pictureUses(*s.root, parent.worldMatrix(), uses_);
    for (const auto& u : uses_) pictures_.warm(*u.picture, u.pixels);
    ++warmed_;
}

}  // namespace pb
