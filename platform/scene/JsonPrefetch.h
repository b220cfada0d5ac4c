// JsonPrefetch: reads and parses JSON files on threads of its own, a few files ahead of the
// frame that builds objects from them: a quest template of 400 kB takes about 6 ms to parse and
// 1 ms to free, of the 11 ms its load takes. A document is taken by the thread that builds from
// it: parsed, it is handed over; being parsed, it is waited for; still queued, it is left to the
// caller. A file that cannot be read or parsed is left to the caller too, which reports why as
// it always does. The threads start with the first request.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MadeAhead.h"

namespace pb {

class JsonPrefetch {
public:
    using Json = nlohmann::ordered_json;
    // Reads and parses a file; throws when it cannot.
    using Parse = std::function<Json(const std::filesystem::path&)>;

    explicit JsonPrefetch(Parse parse, int threads = 1);
    // Finishes the file being parsed; drops the rest.
    ~JsonPrefetch();
    JsonPrefetch(const JsonPrefetch&) = delete;
    JsonPrefetch& operator=(const JsonPrefetch&) = delete;

    // Nothing when the file was asked for already.
    void request(const std::filesystem::path& file);
    // The parsed document, once parsed; nothing when it was never asked for, had not started
    // or failed (the caller parses it).
    std::optional<Json> take(const std::filesystem::path& file);
    // Frees documents built from on the threads.
    void discard(std::vector<Json> docs);
    // True while the file waits for its turn or is being parsed.
    bool pending(const std::filesystem::path& file) { return ahead_.pending(file); }

private:
    MadeAhead<std::filesystem::path, std::optional<Json>> ahead_;  // nothing: it failed
    int threadCount_;
    std::once_flag started_;
    std::vector<std::thread> threads_;
};

}  // namespace pb
