#include "platform/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace pb::log {

namespace {
Capture* current = nullptr;
thread_local Held* held = nullptr;
bool consoleOn = true;

spdlog::logger& logger() {
    static std::shared_ptr<spdlog::logger> l = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
        auto lg = std::make_shared<spdlog::logger>("picturebook", sink);
        lg->set_pattern("%^%l%$ %v");
        lg->set_level(spdlog::level::info);
        lg->flush_on(spdlog::level::info);
        return lg;
    }();
    return *l;
}

// One message is one line: embedded line breaks would split it for readers of the log.
std::string oneLine(std::string_view s) {
    std::string out(s);
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    return out;
}
}  // namespace

void write(bool isError, std::string_view text) {
    const std::string line = oneLine(text);
    if (held) {
        held->lines_.push_back({isError, line});
        return;
    }
    if (current) current->lines_.push_back({isError, line});
    if (!consoleOn) return;
    if (isError)
        logger().error("{}", line);
    else
        logger().info("{}", line);
}

std::string printable(std::string_view s) {
    std::string out;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    return out;
}

void info(std::string_view line) { write(false, line); }
void error(std::string_view line) { write(true, line); }

void alsoToFile(const std::string& path) {
    logger().sinks().push_back(std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true));
}

void setConsole(bool on) { consoleOn = on; }

Held::Held() : previous_(held) { held = this; }
Held::~Held() { held = previous_; }

void replay(const std::vector<Line>& lines) {
    for (const Line& l : lines) write(l.isError, l.text);
}

Capture::Capture() : previous_(current) { current = this; }
Capture::~Capture() { current = previous_; }

std::vector<std::string> Capture::texts() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

size_t Capture::count(std::string_view text) const {
    return std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

}  // namespace pb::log
