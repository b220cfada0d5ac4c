// The log: information and error lines, one line per message, to standard error (and to
// whatever captures it in tests). Failures are never shown to the child; they come here.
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

// `s` with control characters written as \xNN, so outside text keeps a message on one line.
std::string printable(std::string_view s);

// Sends log lines to a file as well (the program's --log option).
void alsoToFile(const std::string& path);
// Silences the console (tests and benchmarks that capture instead).
void setConsole(bool on);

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
