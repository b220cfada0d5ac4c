/*
 * Parses files on worker threads through a MadeAhead queue: request queues a file and starts the
 * threads on first use, take collects the result, and a parse that throws is kept as an empty
 * result for the caller to redo.
 */
#include "platform/scene/JsonPrefetch.h"

#include <algorithm>
#include <memory>

namespace pb {

JsonPrefetch::JsonPrefetch(Parse parse, int threads)
    : ahead_([parse = std::move(parse)](const std::filesystem::path& file) -> std::optional<Json> {
          try {
              return parse(file);
          } catch (...) {
              return std::nullopt;  // the caller parses it again and says why
          }
      }),
      threadCount_(std::max(threads, 1)) {}

JsonPrefetch::~JsonPrefetch() {
    // Stop comes first, as join waits until each serve has returned.
    ahead_.stop();
    for (std::thread& t : threads_) t.join();
}

void JsonPrefetch::request(const std::filesystem::path& file) {
    if (!ahead_.request(file)) return;
    std::call_once(started_, [this] {
        for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { ahead_.serve(); });
    });
}

std::optional<JsonPrefetch::Json> JsonPrefetch::take(const std::filesystem::path& file) {
    // The outer optional is empty when there is no result, the inner one when the parse failed;
    // both give nothing.
    std::optional<std::optional<Json>> doc = ahead_.take(file);
    return doc ? std::move(*doc) : std::nullopt;
}

void JsonPrefetch::discard(std::vector<Json> docs) {
    if (threads_.empty()) return;  // freed here, as before
    auto freed = std::make_shared<std::vector<Json>>(std::move(docs));
    ahead_.post([freed] { freed->clear(); });
}

}  // namespace pb
