#include "app/ScenarioParser.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Registry.h"

namespace pb {

namespace {

constexpr int kFramesPerSecond = 30;
constexpr double kLongestWait = 24 * 60 * 60;  // seconds; anything longer is a typo

struct LineError {
    std::string what;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The words of one line, read left to right.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    bool empty() {
        skipBlanks();
        return rest_.empty();
    }

    // A bare word, or a quoted string when it starts with a quote.
    std::string item(std::string_view what) {
        skipBlanks();
        if (rest_.empty()) throw LineError{fmt::format("{} is missing", what)};
        if (rest_.front() == '"') return quoted(what);
        size_t n = 0;
        while (n < rest_.size() && !isBlank(rest_[n])) ++n;
        std::string word(rest_.substr(0, n));
        rest_.remove_prefix(n);
        return word;
    }

    std::string name() {
        std::string n = item("the object name");
        if (n.empty()) throw LineError{"the object name is empty"};
        return n;
    }

    std::string quoted(std::string_view what) {
        skipBlanks();
        if (rest_.empty() || rest_.front() != '"')
            throw LineError{fmt::format("{} must be written in double quotes", what)};
        std::string out;
        for (size_t i = 1; i < rest_.size(); ++i) {
            const char c = rest_[i];
            if (c == '"') {
                rest_.remove_prefix(i + 1);
                if (!rest_.empty() && !isBlank(rest_.front()))
                    throw LineError{fmt::format("unexpected text right after the closing quote of {}", what)};
                return out;
            }
            if (c == '\\' && i + 1 < rest_.size()) {
                const char e = rest_[++i];
                if (e != '"' && e != '\\')
                    throw LineError{fmt::format("unknown escape \\{} in {} (only \\\" and \\\\ exist)", e, what)};
                out += e;
                continue;
            }
            out += c;
        }
        throw LineError{fmt::format("{} has no closing quote", what)};
    }

    // Everything left after the blanks that separate it from what came before.
    std::string rest() {
        skipBlanks();
        std::string r(rest_);
        rest_ = {};
        return r;
    }

    void end() {
        if (!empty()) throw LineError{fmt::format("unexpected \"{}\" after the command", rest_)};
    }

private:
    void skipBlanks() {
        while (!rest_.empty() && isBlank(rest_.front())) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

int parseFrames(const std::string& s) {
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n < 0 || n > kLongestWait * kFramesPerSecond)
        throw LineError{fmt::format("\"{}\" is not a number of frames (a whole number, 0 or more)", s)};
    return n;
}

int parseSeconds(const std::string& s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0 || v > kLongestWait)
        throw LineError{fmt::format("\"{}\" is not a number of seconds (such as 1.5), nor \"frames N\"", s)};
    return static_cast<int>(std::lround(v * kFramesPerSecond));
}

scenario::ExpectField parseField(Words& w) {
    scenario::ExpectField f;
    f.name = w.name();
    const std::string path = w.item("Component.field");
    const size_t dot = path.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
        throw LineError{fmt::format("\"{}\" is not Component.field (such as DemoCounter.count)", path)};
    f.component = path.substr(0, dot);
    f.field = path.substr(dot + 1);
    const ClassInfo* info = Registry::instance().find(f.component);
    if (!info) throw LineError{fmt::format("there is no component class \"{}\"", f.component)};
    if (!info->field(f.field)) throw LineError{fmt::format("{} has no field \"{}\"", f.component, f.field)};
    if (w.empty()) throw LineError{"the expected value is missing (write \"\" for empty text)"};
    f.value = w.rest();
    if (!f.value.empty() && f.value.front() == '"') {
        Words q(f.value);
        f.value = q.quoted("the expected value");
        q.end();
    } else {
        while (!f.value.empty() && isBlank(f.value.back())) f.value.pop_back();
    }
    return f;
}

std::filesystem::path parseShotFile(Words& w) {
    const std::string raw = w.item("the file name");
    std::filesystem::path p(raw);
    if (raw.empty() || p.is_absolute() || raw.back() == '/')
        throw LineError{fmt::format("\"{}\" is not a relative file name (screenshots go to the --shots folder)", raw)};
    for (const auto& part : p)
        if (part == "..") throw LineError{fmt::format("\"{}\" leads out of the screenshot folder", raw)};
    std::string ext = p.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext.empty())
        p += ".png";
    else if (ext != ".png")
        throw LineError{fmt::format("screenshots are PNG files: name it {}.png", p.stem().string())};
    return p;
}

scenario::Command parseExpect(Words& w) {
    const std::string what = w.item("what to expect (active, hidden, text, field or log)");
    if (what == "active") return scenario::ExpectActive{w.name()};
    if (what == "hidden") return scenario::ExpectHidden{w.name()};
    if (what == "text") {
        scenario::ExpectText t;
        t.name = w.name();
        t.text = w.quoted("the expected text");
        return t;
    }
    if (what == "field") return parseField(w);
    if (what == "log") return scenario::ExpectLog{w.quoted("the expected log line")};
    throw LineError{fmt::format("unknown expectation \"{}\" (known: active, hidden, text, field, log)", what)};
}

scenario::Command parseCommand(std::string_view line) {
    Words w(line);
    const std::string cmd = w.item("the command");
    scenario::Command out;
    if (cmd == "wait") {
        const std::string arg = w.item("the time to wait");
        out = scenario::Wait{arg == "frames" ? parseFrames(w.item("the number of frames")) : parseSeconds(arg)};
    } else if (cmd == "tap") {
        out = scenario::Tap{w.name()};
    } else if (cmd == "drag") {
        scenario::Drag d;
        d.from = w.name();
        if (w.empty() || w.item("\"onto\"") != "onto") throw LineError{"write drag NAME onto NAME"};
        d.onto = w.name();
        out = d;
    } else if (cmd == "type") {
        scenario::Type t;
        t.name = w.name();
        t.text = w.rest();
        if (t.text.empty()) throw LineError{"the text to type is missing"};
        return t;
    } else if (cmd == "expect") {
        out = parseExpect(w);
        if (std::holds_alternative<scenario::ExpectField>(out)) return out;  // took the rest of the line
    } else if (cmd == "screenshot") {
        out = scenario::Screenshot{parseShotFile(w)};
    } else {
        throw LineError{fmt::format("unknown command \"{}\" (known: wait, tap, drag, type, expect, screenshot)", cmd)};
    }
    w.end();
    return out;
}

bool isComment(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

ParsedScenario parseScenario(std::string_view text, std::string fileName) {
    ParsedScenario out;
    out.scenario.fileName = std::move(fileName);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    while (!text.empty() || number == 0) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (isComment(line)) continue;
        try {
            out.scenario.lines.push_back({number, std::string(line), parseCommand(line)});
        } catch (const LineError& e) {
            out.errors.push_back(fmt::format("{}:{}: {}: {}", out.scenario.fileName, number, e.what, line));
        }
    }
    return out;
}

ParsedScenario readScenarioFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        ParsedScenario out;
        out.scenario.fileName = file.string();
        out.errors.push_back(fmt::format("{}: cannot read the scenario file", file.string()));
        return out;
    }
    return parseScenario(text.str(), file.string());
}

}  // namespace pb
