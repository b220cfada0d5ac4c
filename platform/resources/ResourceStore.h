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
// loadAll is not recursive and returns the folder's files in plain byte order of their names
// ("10" before "9", upper case before lower case): content numbers its files with leading
// zeros ("001.json", "002.json", ...) so that this order is the page order. Names starting with
// a dot (editor and system files) are skipped.
//
// A loaded asset is cached under its type and key: the same file gives the same object for the
// rest of the run, whether asked for with or without its extension or through loadAll, so code
// that changes a loaded template changes what later copies see. Loaders fill in nothing but the
// asset's content; the store sets Asset::key (folder key and file name) and Asset::path.
//
// Failures are logged and give nothing (nullptr, or the asset is left out of a list): a refused
// key, a key that a link leads out of the roots, a missing file, a missing folder (logged once
// per key), a loader that returns nullptr or throws (logged with the file's path). One thread.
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

namespace pb {

class ResourceStore {
public:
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
    struct Loader {
        std::vector<std::string> extensions;  // lower case, with the dot
        AnyLoader load;
    };
    struct Found {
        std::filesystem::path path;
        std::string key;  // folder key and the file's name
    };
    enum class Where { inside, outside, missing };

    std::optional<Found> findFile(std::string_view key, const std::vector<std::string>& extensions,
                                  bool& refused) const;
    Where locate(size_t root, const std::filesystem::path& candidate, std::filesystem::file_type wanted) const;
    std::shared_ptr<Asset> loadFile(std::type_index type, const Loader& loader, const Found& file);

    std::vector<std::filesystem::path> roots_;
    std::vector<std::filesystem::path> canonicalRoots_;  // empty for a root that does not exist
    // The real paths of the folders looked in, as they were the first time.
    mutable std::unordered_map<std::string, std::filesystem::path> realFolders_;
    std::unordered_map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
    std::set<std::pair<std::type_index, std::string>> loading_;  // guards against loaders that loop
    std::set<std::string> missingFolders_;                      // already logged
};

}  // namespace pb
