/*
 * Finds, loads and caches assets by key below an ordered list of content roots. A key is parsed
 * first, and candidate paths then go through locate(), which tells a missing path from one whose
 * real place lies outside its root. Single loads and folder loads meet in loadFile(), which keeps
 * assets by type and full key and remembers failures, so a file that failed is not tried again. A
 * loader must be registered for a type before assets of that type can be loaded or listed.
 */
#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/resources/ResourceKey.h"
#include "platform/resources/TypeName.h"

namespace fs = std::filesystem;

namespace pb {

namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Only the name is lowered here; the extensions must already be in lower case with their dot. The
// name has to be longer than the extension, so a file called just ".json" does not match.
bool hasExtension(const std::string& name, const std::vector<std::string>& extensions) {
    const std::string n = lower(name);
    for (const auto& e : extensions)
        if (n.size() > e.size() && n.compare(n.size() - e.size(), e.size(), e) == 0) return true;
    return false;
}

// Compares whole path parts, not characters: "/data/res" does not contain "/data/res2/x". Both
// paths must already be resolved, or a link or ".." could hide where they lead.
bool isInside(const fs::path& root, const fs::path& p) {
    auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    return r == root.end();
}

std::string joinExtensions(const std::vector<std::string>& extensions) {
    std::string out;
    for (const auto& e : extensions) out += (out.empty() ? "" : ", ") + e;
    return out;
}

void logRefused(std::string_view key, const std::string& why) {
    log::error("resources: key \"{}\" refused: {}", printableKey(key), why);
}

void logOutside(std::string_view key) {
    log::error("resources: key \"{}\" refused: a link leads outside the content roots", printableKey(key));
}

}  // namespace

ResourceStore::ResourceStore(std::vector<fs::path> roots) : roots_(std::move(roots)) {
    for (const auto& r : roots_) {
        std::error_code ec;
        fs::path c = fs::canonical(r, ec);
        if (ec || !fs::is_directory(c, ec)) {
            log::error("resources: content root \"{}\" is not a folder; nothing is found there", r.string());
            // The empty entry keeps this list in step with `roots_`, which shares its indexes, and
            // makes locate() answer missing for this root.
            c.clear();
        }
        canonicalRoots_.push_back(std::move(c));
    }
}

void ResourceStore::registerAnyLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader load) {
    Loader l;
    for (auto& e : extensions) {
        if (e.empty()) continue;
        // "PNG" and ".png" both become ".png", the form hasExtension() needs.
        l.extensions.push_back(lower(e.front() == '.' ? e : "." + e));
    }
    l.load = std::move(load);
    // Registering a type again replaces the whole entry, including its prefetcher and the lookups
    // it remembered.
    loaders_[type] = std::move(l);
}

// Tells whether `candidate` exists with the wanted type and really lies below the given root. The
// type `none` accepts files and folders alike.
ResourceStore::Where ResourceStore::locate(size_t root, const fs::path& candidate, fs::file_type wanted) const {
    const fs::path& base = canonicalRoots_[root];
    if (base.empty()) return Where::missing;
    std::error_code ec;
    // Looks at the entry itself without following a link, so links can be told apart below.
    const fs::file_status own = fs::symlink_status(candidate, ec);
    if (ec || !fs::exists(own)) return Where::missing;
    const bool link = fs::is_symlink(own);
    // For a link the target's type counts; a link whose target is gone is reported as missing.
    const fs::file_status st = link ? fs::status(candidate, ec) : own;
    if (ec || !fs::exists(st)) return Where::missing;
    if (wanted != fs::file_type::none && st.type() != wanted) return Where::missing;
    // Resolving every folder of a path costs a system call each: a story start looks up
    // thousands of files in a few folders, so the folders' real paths are kept.
    fs::path real;
    // A link has to be resolved itself, since its target may be anywhere.
    if (link || !candidate.has_parent_path()) {
        real = fs::canonical(candidate, ec);
    } else {
        // The last part is no link here, so resolving its folder is enough. After "a/x.json" has
        // been looked up, "a/y.json" takes the real path of "a" from the map. A folder that fails
        // to resolve is not kept and is tried again next time.
        const std::string folder = candidate.parent_path().string();
        auto it = realFolders_.find(folder);
        if (it == realFolders_.end()) {
            fs::path r = fs::canonical(candidate.parent_path(), ec);
            if (ec) return Where::missing;
            it = realFolders_.emplace(folder, std::move(r)).first;
        }
        real = it->second / candidate.filename();
    }
    if (ec) return Where::missing;
    return isInside(base, real) ? Where::inside : Where::outside;
}

// `refused` tells the caller that the reason has already been logged, which sets it apart from a
// file that was simply not found.
std::optional<ResourceStore::Found> ResourceStore::findFile(std::string_view key,
                                                            const std::vector<std::string>& extensions,
                                                            bool& refused) const {
    refused = false;
    const ResourceKey k = parseResourceKey(key);
    if (!k.ok()) {
        logRefused(key, k.error);
        refused = true;
        return std::nullopt;
    }
    const std::string name = k.relative.filename().string();
    std::vector<std::string> names;
    // With ".json" registered, "intro.json" is looked up as it stands and "intro" becomes
    // "intro.json". An unknown ending counts as part of the name: "intro.v2" becomes
    // "intro.v2.json".
    if (extensions.empty() || hasExtension(name, extensions))
        names.push_back(name);
    else
        for (const auto& e : extensions) names.push_back(name + e);

    // Keeps the trailing backslash. The found key carries the full file name, so "a\intro" and
    // "a\intro.json" share one cache entry.
    const std::string folder = k.text.substr(0, k.text.size() - name.size());
    // Roots come before extensions: a match with the last extension in the first root beats the
    // first extension in a later root.
    for (size_t i = 0; i < roots_.size(); ++i)
        for (const auto& n : names) {
            const fs::path candidate = roots_[i] / k.relative.parent_path() / n;
            switch (locate(i, candidate, fs::file_type::regular)) {
                case Where::inside: return Found{candidate, folder + n};
                // Ends the search instead of falling through to the next root.
                case Where::outside: logOutside(key); refused = true; return std::nullopt;
                case Where::missing: break;
            }
        }
    return std::nullopt;
}

std::optional<ResourceStore::Found> ResourceStore::findFor(const Loader& loader, std::string_view key,
                                                           bool& refused) const {
    refused = false;
    // Keyed by the text as it was asked for. Only hits are remembered, so a file that appears
    // later can still be found.
    if (auto it = loader.found.find(key); it != loader.found.end()) return it->second;
    auto found = findFile(key, loader.extensions, refused);
    if (found) loader.found.emplace(std::string(key), *found);
    return found;
}

void ResourceStore::registerPrefetcher(std::type_index type, Prefetcher prefetch) {
    // Has an effect only after the type's loader was registered; otherwise the prefetcher is
    // dropped without a message.
    if (auto it = loaders_.find(type); it != loaders_.end()) it->second.prefetch = std::move(prefetch);
}

void ResourceStore::prefetch(std::type_index type, std::string_view key) {
    const auto it = loaders_.find(type);
    if (it == loaders_.end() || !it->second.prefetch) return;
    bool refused = false;
    const auto found = findFor(it->second, key, refused);
    // A file that is not found stays silent here and is reported by the load itself. Files already
    // loaded or known to fail need no preparation.
    if (!found || cache_.contains({type, found->key}) || failed_.contains({type, found->key})) return;
    it->second.prefetch(found->path);
}

std::shared_ptr<Asset> ResourceStore::loadAny(std::type_index type, std::string_view key) {
    auto it = loaders_.find(type);
    if (it == loaders_.end()) {
        log::error("resources: no loader is registered for {} (asked for \"{}\")", typeName(type), printableKey(key));
        return nullptr;
    }
    bool refused = false;
    auto found = findFor(it->second, key, refused);
    if (!found) {
        // A refused key has already been logged with its reason.
        if (!refused)
            log::error("resources: no file for \"{}\" ({}: {}) in the content roots", printableKey(key), typeName(type),
                       joinExtensions(it->second.extensions));
        return nullptr;
    }
    return loadFile(type, it->second, *found);
}

std::shared_ptr<Asset> ResourceStore::loadFile(std::type_index type, const Loader& loader, const Found& file) {
    const auto cacheKey = std::make_pair(type, file.key);
    if (auto c = cache_.find(cacheKey); c != cache_.end()) return c->second;
    // The failure was logged the first time, so later requests get null without another message.
    if (failed_.count(cacheKey)) return nullptr;
    // Catches cycles: if loading A asks for B and B asks for A, the second insert of A fails and B
    // gets null instead of endless recursion.
    if (!loading_.insert(cacheKey).second) {
        log::error("resources: \"{}\" is needed while it is being loaded (it refers to itself); refused", file.key);
        return nullptr;
    }
    // A copy: the loader may register loaders itself while it runs.
    const AnyLoader load = loader.load;
    std::shared_ptr<Asset> asset;
    std::string why;
    // Exceptions stop here so that the key always leaves `loading_`; if it stayed, later requests
    // would be reported as a file that refers to itself.
    try {
        asset = load(file.path);
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "unknown failure";
    }
    loading_.erase(cacheKey);
    // A loader may also fail by returning null without throwing; the message then has no reason to
    // add.
    if (!asset) {
        log::error("resources: cannot load \"{}\"{}", file.path.string(), why.empty() ? "" : ": " + log::printable(why));
        failed_.insert(cacheKey);
        return nullptr;
    }
    // Set only after the loader has returned, so the loader cannot rely on them while it runs.
    asset->key = file.key;
    asset->path = file.path.string();
    cache_[cacheKey] = asset;
    return asset;
}

// The first root with a manifest supplies the whole list; manifests are not merged. An empty
// manifest gives an empty list, which loads nothing, while nullopt makes the caller go by the
// files present.
std::optional<std::vector<std::string>> ResourceStore::readManifest(const ResourceKey& folder) const {
    for (size_t i = 0; i < roots_.size(); ++i) {
        const fs::path file = roots_[i] / folder.relative / kManifest;
        if (locate(i, file, fs::file_type::regular) != Where::inside) continue;
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> names;
        for (std::string line; std::getline(in, line);) {
            // The file is read in binary, so the carriage return of Windows line ends has to be
            // removed by hand.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line.front() != '#') names.push_back(line);
        }
        return names;
    }
    return std::nullopt;
}

// Loads one manifest entry. Null is a valid answer that the caller keeps, so the entries after it
// hold their positions.
std::shared_ptr<Asset> ResourceStore::loadPlace(std::type_index type, const Loader& loader, const ResourceKey& folder,
                                                const std::string& name) {
    const std::string key = folder.text + "\\" + name;
    const bool plain = plainName(name);
    if (plain)
        for (size_t i = 0; i < roots_.size(); ++i) {
            const fs::path candidate = roots_[i] / folder.relative / name;
            switch (locate(i, candidate, fs::file_type::regular)) {
                case Where::inside: return loadFile(type, loader, Found{candidate, key});
                case Where::outside:
                    // The set makes each key's problem appear in the log once, however often the
                    // folder is loaded.
                    if (missingPlaces_.insert(key).second)
                        log::error("resources: \"{}\" skipped: a link leads outside the content roots",
                                   printableKey(key));
                    return nullptr;
                case Where::missing: break;
            }
        }
    // Reached when no root has the file, and also when the name was not plain and no root was
    // asked.
    if (missingPlaces_.insert(key).second) {
        const fs::path where = roots_.empty() ? fs::path(folder.relative) : roots_.front() / folder.relative / name;
        log::error("resources: \"{}\" {}; its place in \"{}\" stays empty", log::printable(where.string()),
                   plain ? "is missing" : "is not a file name of the folder", printableKey(folder.text));
    }
    return nullptr;
}

bool ResourceStore::plainName(const std::string& name) {
    // A manifest names files of its own folder only.
    return !name.empty() && name != "." && name != ".." && name.front() != '.' &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// Gives nullopt when there is no loader, the key is refused or no root has the folder. A folder
// that exists without matching files gives a listing with no files, which is no error.
std::optional<ResourceStore::Listing> ResourceStore::list(std::type_index type, std::string_view folderKey) {
    auto it = loaders_.find(type);
    if (it == loaders_.end()) {
        log::error("resources: no loader is registered for {} (asked for folder \"{}\")", typeName(type),
                   printableKey(folderKey));
        return {};
    }
    const ResourceKey k = parseResourceKey(folderKey);
    if (!k.ok()) {
        logRefused(folderKey, k.error);
        return {};
    }
    const Loader& loader = it->second;
    // std::map orders the names by plain bytes; the first root to have a name wins.
    std::map<std::string, fs::path> files;
    bool anyFolder = false;
    for (size_t i = 0; i < roots_.size(); ++i) {
        const fs::path dir = roots_[i] / k.relative;
        const Where where = locate(i, dir, fs::file_type::directory);
        // One root whose folder leads outside refuses the whole request, even if an earlier root
        // already supplied files.
        if (where == Where::outside) {
            logOutside(folderKey);
            return {};
        }
        if (where == Where::missing) continue;
        anyFolder = true;
        std::error_code ec;
        // The error code form reports failures through `ec` instead of throwing; the files read
        // before a failure stay in the listing.
        for (auto e = fs::directory_iterator(dir, ec); !ec && e != fs::directory_iterator(); e.increment(ec)) {
            const std::string name = e->path().filename().string();
            if (name.empty() || name.front() == '.' || !hasExtension(name, loader.extensions) || files.count(name))
                continue;
            const Where w = locate(i, e->path(), fs::file_type::regular);
            // Unlike a folder, a single file that leads outside is only left out, and the rest are
            // still listed.
            if (w == Where::outside)
                log::error("resources: \"{}\\{}\" skipped: a link leads outside the content roots", k.text, name);
            else if (w == Where::inside)
                files.emplace(name, e->path());
        }
        if (ec) log::error("resources: cannot read the folder \"{}\": {}", dir.string(), ec.message());
    }
    if (!anyFolder) {
        if (missingFolders_.insert(k.text).second)
            log::error("resources: no folder \"{}\" in the content roots", k.text);
        return {};
    }
    return Listing{k, &loader, readManifest(k), std::move(files)};
}

std::vector<std::shared_ptr<Asset>> ResourceStore::loadAllAny(std::type_index type, std::string_view folderKey) {
    std::vector<std::shared_ptr<Asset>> out;
    const auto listing = list(type, folderKey);
    if (!listing) return out;
    const ResourceKey& k = listing->folder;
    // A manifest alone decides content and order; files it does not name are not loaded. For the
    // lines a, b, c with b missing, the result is a, null, c, so positions match the entries.
    if (listing->manifest) {
        for (const auto& name : *listing->manifest) out.push_back(loadPlace(type, *listing->loader, k, name));
        return out;
    }
    // Without a manifest the order is that of the bytes: "10.json" comes before "2.json". A file
    // that fails to load leaves a null here too.
    for (const auto& [name, path] : listing->files)
        out.push_back(loadFile(type, *listing->loader, Found{path, k.text + "\\" + name}));
    return out;
}

// Gives the keys in loadAllAny()'s order, without loading anything.
std::vector<std::string> ResourceStore::keysIn(std::type_index type, std::string_view folderKey) {
    std::vector<std::string> out;
    const auto listing = list(type, folderKey);
    if (!listing) return out;
    // A place loadAll would leave empty is left for loadAll to report.
    const ResourceKey& k = listing->folder;
    const auto exists = [&](const std::string& name) {
        for (size_t i = 0; i < roots_.size(); ++i)
            if (locate(i, roots_[i] / k.relative / name, fs::file_type::regular) == Where::inside) return true;
        return false;
    };
    if (listing->manifest) {
        for (const auto& name : *listing->manifest)
            if (plainName(name) && exists(name)) out.push_back(k.text + "\\" + name);
    } else {
        // These names passed the extension test in list(), so a later loadAny() takes them as they
        // stand.
        for (const auto& [name, path] : listing->files) out.push_back(listing->folder.text + "\\" + name);
    }
    return out;
}

std::vector<std::shared_ptr<Asset>> ResourceStore::loadedAny(std::type_index type) const {
    std::vector<std::shared_ptr<Asset>> out;
    // The cache is sorted by type first, so a type's assets lie side by side. The walk starts at
    // the type's lowest key and stops at the next type.
    for (auto it = cache_.lower_bound({type, std::string()}); it != cache_.end() && it->first.first == type; ++it)
        out.push_back(it->second);
    return out;
}

std::optional<fs::path> ResourceStore::resolve(std::string_view key) const { return resolve(key, {}); }

std::optional<fs::path> ResourceStore::resolve(std::string_view key, const std::vector<std::string>& extensions) const {
    // With extensions the lookup follows findFile() and accepts regular files only. The list gets
    // the same form as in registerAnyLoader().
    if (!extensions.empty()) {
        std::vector<std::string> exts;
        for (const auto& e : extensions)
            if (!e.empty()) exts.push_back(lower(e.front() == '.' ? e : "." + e));
        bool refused = false;
        auto found = findFile(key, exts, refused);
        return found ? std::optional<fs::path>(found->path) : std::nullopt;
    }
    const ResourceKey k = parseResourceKey(key);
    if (!k.ok()) {
        logRefused(key, k.error);
        return std::nullopt;
    }
    for (size_t i = 0; i < roots_.size(); ++i) {
        const fs::path candidate = roots_[i] / k.relative;
        // Without extensions a folder is as good an answer as a file. The path returned is the one
        // below the root as given, not the resolved one.
        switch (locate(i, candidate, fs::file_type::none)) {
            case Where::inside: return candidate;
            case Where::outside: logOutside(key); return std::nullopt;
            case Where::missing: break;
        }
    }
    return std::nullopt;
}

}  // namespace pb
