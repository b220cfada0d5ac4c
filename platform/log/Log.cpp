/*
 * Makes each message one line and routes it: to the calling thread's innermost Held if there is
 * one, otherwise to the innermost Capture and to a single spdlog logger with the console sink
 * first and an optional file sink second. info(), error() and replay() all go through write(). The
 * capture pointer and the console flags are globals without a lock, so only work under a Held may
 * log from another thread.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace pb::log {

namespace {
Capture* current = nullptr;
// Per thread, so a Held on a worker leaves the lines of other threads alone.
thread_local Held* held = nullptr;
bool consoleOn = true;
bool verbose = true;

std::shared_ptr<spdlog::sinks::stderr_sink_st>& console() {
    static auto sink = [] {
        auto s = std::make_shared<spdlog::sinks::stderr_sink_st>();
        s->set_pattern("%^%l%$ %v");
        return s;
    }();
    return sink;
}

// The logger passes everything from info up and flushes at once; what the console shows is decided
// by the level of its own sink.
spdlog::logger& logger() {
    static std::shared_ptr<spdlog::logger> l = [] {
        auto lg = std::make_shared<spdlog::logger>("picturebook", console());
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
    // Held lines skip captures too, and reach them when replayed.
    if (held) {
        held->lines_.push_back({isError, line});
        return;
    }
    if (current) current->lines_.push_back({isError, line});
    // With a file sink present the line must go on: the console sink, set to off, drops it by
    // itself.
    if (!consoleOn && logger().sinks().size() == 1) return;
    if (isError)
        logger().error("{}", line);
    else
        logger().info("{}", line);
}

std::string printable(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const auto u = static_cast<unsigned char>(s[i]);
        if (u < 0x80) {
            if (u < 0x20 || u == 0x7f)
                out += fmt::format("\\x{:02x}", u);
            else
                out += s[i];
            ++i;
            continue;
        }
        // A whole UTF-8 sequence is kept, except the C1 controls (U+0080 to U+009F), which some
        // terminals obey as escape sequences; a byte that starts none is escaped like a control.
        const size_t len = u >= 0xF0 && u < 0xF5 ? 4 : u >= 0xE0 ? 3 : u >= 0xC2 ? 2 : 0;
        // Bytes from F5 up get length 3 above, so they are refused here; the length test keeps a
        // sequence cut off by the end of the text from being read past it.
        bool whole = len > 0 && u < 0xF5 && i + len <= s.size();
        for (size_t k = 1; whole && k < len; ++k) whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (whole && u == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(s[i + 1]));
        } else if (whole) {
            out.append(s.substr(i, len));
        } else {
            out += fmt::format("\\x{:02x}", u);
            i += 1;
            continue;
        }
        i += len;
    }
    return out;
}

void info(std::string_view line) { write(false, line); }
void error(std::string_view line) { write(true, line); }

bool toFile(const std::string& path, size_t maxBytes) {
    try {
        // Opened before the old sink is dropped, so a failure leaves the previous file in use.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, maxBytes, 1);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        auto& sinks = logger().sinks();
        sinks.resize(1);  // one file at a time
        sinks.push_back(file);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

namespace {
void applyConsoleLevel() {
    // Off wins over verbose.
    console()->set_level(!consoleOn ? spdlog::level::off : verbose ? spdlog::level::info : spdlog::level::err);
}
}  // namespace

void setConsole(bool on) {
    consoleOn = on;
    applyConsoleLevel();
}

void setVerbose(bool on) {
    verbose = on;
    applyConsoleLevel();
}

// Helds and Captures each form a stack through previous_, so they must end in reverse order of
// creation.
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

// Matches whole lines, after line breaks became spaces.
size_t Capture::count(std::string_view text) const {
    return std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

}  // namespace pb::log
