// The resource store: typed assets (pictures, clips, templates, ...) loaded by key from files
// below a list of content roots, and kept for the whole run.
//
// Keys are described in ResourceKey.h. A file key may leave out the extension; the extensions
// registered for the asset type are tried in their order. When several roots hold the same file,
// the first root wins; a folder key sees the files of that folder in every root.
//
//   ResourceStore store({contentDir, buildDir / "content"});
//   store.registerLoader<Clip>({".ogg", ".wav"}, [](const std::filesystem::path& p) { return decodeClip(p); });
//   auto pages = store.loadAll<Template>("_scenes\\_lm_s_eng");   // in file-name order
//
// loadAll is not recursive. A folder whose place order matters carries a manifest, ".files":
// the names of the files it must hold, one a line, in their order (the content build writes it).
// The list then has one element per name, and a file that is missing or cannot be loaded is an
// empty place (nullptr, logged once with its path), so every later element keeps its place. A
// folder without a manifest gives its files in plain byte order of their names ("10" before
// "9", upper case before lower case), a file that cannot be loaded again an empty place. Names
// starting with a dot (editor and system files, the manifest) are never assets.
//
// A loaded asset is cached under its type and key: the same file gives the same object for the
// rest of the run, whether asked for with or without its extension or through loadAll, so code
// that changes a loaded template changes what later copies see. Loaders fill in nothing but the
// asset's content; the store sets Asset::key (folder key and file name) and Asset::path.
//
// Failures are logged and give nothing (nullptr, or an empty place in a list): a refused key, a
// key that a link leads out of the roots, a missing file, a missing folder (logged once per key),
// a loader that returns nullptr or throws (logged once, with the file's path: a file that failed
// is not read again in this run). One thread.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/StringHash.h"
#include "platform/resources/ResourceKey.h"

namespace pb {

class ResourceStore {
public:
    static constexpr const char* kManifest = ".files";

    using AnyLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path&)>;

    // Roots that do not exist are logged and never match.
    explicit ResourceStore(std::vector<std::filesystem::path> roots);
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // Extensions with or without the dot, matched without regard to case. A second loader for
    // the same type replaces the first.
    template <class T>
    void registerLoader(std::vector<std::string> extensions,
                        std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
        static_assert(std::is_base_of_v<Asset, T>);
        registerAnyLoader(typeid(T), std::move(extensions),
                          [load = std::move(load)](const std::filesystem::path& p) -> std::shared_ptr<Asset> {
                              return load(p);
                          });
    }

    template <class T>
    std::shared_ptr<T> load(std::string_view key) {
        return std::static_pointer_cast<T>(loadAny(typeid(T), key));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> loadAll(std::string_view folderKey) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : loadAllAny(typeid(T), folderKey)) out.push_back(std::static_pointer_cast<T>(a));
        return out;
    }

    // The same, for callers that know the type only at run time (the scene loader's fields).
    void registerAnyLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader load);
    std::shared_ptr<Asset> loadAny(std::type_index type, std::string_view key);
    std::vector<std::shared_ptr<Asset>> loadAllAny(std::type_index type, std::string_view folderKey);
    bool hasLoader(std::type_index type) const { return loaders_.count(type) > 0; }
    // A loader's work it can start on another thread before a file is loaded (the template
    // loader parses JSON ahead). prefetch() hands it the file of a key not loaded yet.
    using Prefetcher = std::function<void(const std::filesystem::path&)>;
    void registerPrefetcher(std::type_index type, Prefetcher prefetch);
    void prefetch(std::type_index type, std::string_view key);
    // The keys of the files loadAll would load from a folder, in its order: loading each with
    // loadAny gives the very assets loadAll gives (to load a folder a few files at a time).
    std::vector<std::string> keysIn(std::type_index type, std::string_view folderKey);

    // The assets of a type loaded so far, in the order of their keys; and how many assets of
    // any type have been loaded, which grows with every load (to notice new ones cheaply).
    template <class T>
    std::vector<std::shared_ptr<T>> loaded() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : loadedAny(typeid(T))) out.push_back(std::static_pointer_cast<T>(a));
        return out;
    }
    std::vector<std::shared_ptr<Asset>> loadedAny(std::type_index type) const;
    size_t loadedCount() const { return cache_.size(); }

    // The file or folder a key names, in the first root that has it.
    std::optional<std::filesystem::path> resolve(std::string_view key) const;
    // The same for a file key that may leave out one of these extensions.
    std::optional<std::filesystem::path> resolve(std::string_view key,
                                                 const std::vector<std::string>& extensions) const;

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    struct Found {
        std::filesystem::path path;
        std::string key;  // folder key and the file's name
    };
    struct Loader {
        std::vector<std::string> extensions;  // lower case, with the dot
        AnyLoader load;
        Prefetcher prefetch;  // may be empty
        // Files found, by key, as they were the first time: a story's templates name the same
        // sounds and pictures hundreds of times, and content does not change under a running
        // book. What was not found is looked for again.
        mutable std::unordered_map<std::string, Found, StringHash, std::equal_to<>> found;
    };
    enum class Where { inside, outside, missing };
    // A folder's places: the manifest's names, or else the files found.
    struct Listing {
        ResourceKey folder;
        const Loader* loader;
        std::optional<std::vector<std::string>> manifest;
        std::map<std::string, std::filesystem::path> files;
    };
    static bool plainName(const std::string& name);
    // Logs and gives nothing for what loadAll refuses.
    std::optional<Listing> list(std::type_index type, std::string_view folderKey);

    std::optional<Found> findFile(std::string_view key, const std::vector<std::string>& extensions,
                                  bool& refused) const;
    // findFile with the loader's extensions, remembered.
    std::optional<Found> findFor(const Loader& loader, std::string_view key, bool& refused) const;
    Where locate(size_t root, const std::filesystem::path& candidate, std::filesystem::file_type wanted) const;
    std::shared_ptr<Asset> loadFile(std::type_index type, const Loader& loader, const Found& file);
    std::optional<std::vector<std::string>> readManifest(const ResourceKey& folder) const;
    std::shared_ptr<Asset> loadPlace(std::type_index type, const Loader& loader, const ResourceKey& folder,
                                     const std::string& name);

    std::vector<std::filesystem::path> roots_;
    std::vector<std::filesystem::path> canonicalRoots_;  // empty for a root that does not exist
    // The real paths of the folders looked in, as they were the first time.
    mutable std::unordered_map<std::string, std::filesystem::path> realFolders_;
    std::unordered_map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
    std::set<std::pair<std::type_index, std::string>> loading_;  // guards against loaders that loop
    std::set<std::pair<std::type_index, std::string>> failed_;   // logged, not read again
    std::set<std::string> missingFolders_;                      // already logged
    std::set<std::string> missingPlaces_;                       // already logged
};

}  // namespace pb
