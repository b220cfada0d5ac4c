// The log: information and error lines, one line per message, to standard error, to a log
// file when one is set, and to whatever captures it (tests, scenarios: they see every line).
// Failures are never shown to the child; they come here. The program keeps the terminal quiet:
// it shows errors only, unless asked for everything (setVerbose).
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace pb::log {

void info(std::string_view line);
void error(std::string_view line);

template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
    info(std::string_view(fmt::format(f, std::forward<A>(a)...)));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
    error(std::string_view(fmt::format(f, std::forward<A>(a)...)));
}

// `s` with control characters written as \xNN (C1 controls as \uNNNN, bytes that are not UTF-8
// as \xNN), so outside text keeps a message on one line and never drives the terminal.
std::string printable(std::string_view s);

// Sends every line to `path` as well, kept small: past `maxBytes` the file starts afresh and
// the previous one is kept as `path`.1. False when the file cannot be opened.
bool toFile(const std::string& path, size_t maxBytes = 512 * 1024);
// Silences the console (tests and benchmarks that capture instead).
void setConsole(bool on);
// Whether the console shows information lines too (the default) or errors only.
void setVerbose(bool on);

struct Line {
    bool isError;
    std::string text;
};

// Records every line written while it lives (nesting allowed: the innermost records).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void write(bool, std::string_view);
    std::vector<Line> lines_;
    Capture* previous_;
};

// Holds the lines written on its own thread while it lives, instead of writing them: for work
// moved off the main thread, whose lines reach the log (and its captures) when the main thread
// replays them. The log itself is written from one thread at a time.
class Held {
public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    std::vector<Line> take() { return std::move(lines_); }

private:
    friend void write(bool, std::string_view);
    std::vector<Line> lines_;
    Held* previous_;
};
void replay(const std::vector<Line>& lines);

}  // namespace pb::log
