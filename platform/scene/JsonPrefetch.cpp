#include "platform/scene/JsonPrefetch.h"

#include <memory>

namespace pb {

JsonPrefetch::JsonPrefetch(Parse parse)
    : ahead_([parse = std::move(parse)](const std::filesystem::path& file) -> std::optional<Json> {
          try {
              return parse(file);
          } catch (...) {
              return std::nullopt;  // the caller parses it again and says why
          }
      }) {}

JsonPrefetch::~JsonPrefetch() {
    ahead_.stop();
    if (thread_.joinable()) thread_.join();
}

void JsonPrefetch::request(const std::filesystem::path& file) {
    if (ahead_.request(file)) std::call_once(started_, [this] { thread_ = std::thread([this] { ahead_.serve(); }); });
}

std::optional<JsonPrefetch::Json> JsonPrefetch::take(const std::filesystem::path& file) {
    std::optional<std::optional<Json>> doc = ahead_.take(file);
    return doc ? std::move(*doc) : std::nullopt;
}

void JsonPrefetch::discard(std::vector<Json> docs) {
    if (!thread_.joinable()) return;  // freed here, as before
    auto freed = std::make_shared<std::vector<Json>>(std::move(docs));
    ahead_.post([freed] { freed->clear(); });
}

}  // namespace pb
