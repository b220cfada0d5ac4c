/*
 * Turns scenario text into a flat list of typed commands, recording an error for a line it cannot
 * read and going on with the next. parseScenario hands the text to a Reader, which takes lines
 * from a LineCursor, handles include and repeat itself and passes other lines to parseCommand,
 * where Words cuts them up. The parse functions throw LineError, and Reader::readLine catches it
 * and adds file and line number. An include or repeat first gathers its lines in a list of its
 * own, so nested ones unroll from the inside out.
 */
#include "app/ScenarioParser.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace pb {

namespace {

constexpr int kFramesPerSecond = 30;
constexpr double kLongestWait = 24 * 60 * 60;  // seconds; anything longer is a typo
constexpr int kMostRounds = 10000;
constexpr size_t kMostLines = 1000000;  // once the repeats are unrolled
constexpr size_t kMostErrors = 10;      // shown; the rest are counted

// Thrown while one line is parsed and caught in Reader::readLine, which knows the file, the number
// and the line's text. So `what` holds just the reason.
struct LineError {
    std::string what;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The words of one line, read left to right.
class Words {
public:
    // Keeps a view of the line, not a copy: the characters must outlive this object.
    explicit Words(std::string_view line) : rest_(line) {}

    bool empty() {
        skipBlanks();
        return rest_.empty();
    }

    // A bare word, or a quoted string when it starts with a quote.
    std::string item(std::string_view what) {
        skipBlanks();
        if (rest_.empty()) throw LineError{fmt::format("{} is missing", what)};
        // Quotes count at the start of an item alone: ab"c is a bare word of four characters. A
        // pair of quotes with nothing between gives an empty string, not a missing item, so
        // callers that need text check for it.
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

    // Reads one quoted string without its quotes and escapes: "a\"b" yields a"b. What follows the
    // closing quote stays for the next call.
    std::string quoted(std::string_view what) {
        skipBlanks();
        if (rest_.empty() || rest_.front() != '"')
            throw LineError{fmt::format("{} must be written in double quotes", what)};
        std::string out;
        for (size_t i = 1; i < rest_.size(); ++i) {
            const char c = rest_[i];
            if (c == '"') {
                // i is the index of the closing quote, counted from the opening one at 0: for "ab"
                // it is 3, and four characters go.
                rest_.remove_prefix(i + 1);
                // Text glued to the quote, as in "Main"Camera, is refused here, or it would pass
                // for the next word.
                if (!rest_.empty() && !isBlank(rest_.front()))
                    throw LineError{fmt::format("unexpected text right after the closing quote of {}", what)};
                return out;
            }
            // A backslash that is the line's last character has nothing to escape. It falls
            // through as plain text, and the loop then ends in the error for a missing closing
            // quote.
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
        // Blanks at the end are kept, so text to type may end in spaces. Nothing is left
        // afterwards, and a later end() passes.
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

// from_chars stops at the first character it cannot use, so the end must be compared as well:
// "12x" would otherwise count as 12. The upper bound is 86400 * 30 = 2592000 frames, which fits an
// int.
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
    // from_chars also accepts inf and nan. A nan would slip through both range comparisons, since
    // they are false for it, hence isfinite.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0 || v > kLongestWait)
        throw LineError{fmt::format("\"{}\" is not a number of seconds (such as 1.5), nor \"frames N\"", s)};
    // Rounded to the nearest frame, so a very short wait can vanish: 0.01 seconds is 0.3 frames
    // and becomes 0.
    return static_cast<int>(std::lround(v * kFramesPerSecond));
}

// Looks the component and its field up in the registry while parsing, so that a misspelt name is
// reported before the scenario starts and not halfway through it.
scenario::ExpectField parseField(Words& w) {
    scenario::ExpectField f;
    f.name = w.name();
    const std::string path = w.item("Component.field");
    // Splits at the first dot: A.b.c means field b.c of component A. A dot at either end would
    // leave one side empty and is refused.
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

// Gives a path that stays below the folder it is later joined to: absolute paths and any ".." part
// are refused, even one that would lead back inside, such as a/../b.
std::filesystem::path parseShotFile(Words& w) {
    const std::string raw = w.item("the file name");
    std::filesystem::path p(raw);
    // The empty test comes first because back() on an empty string is undefined.
    if (raw.empty() || p.is_absolute() || raw.back() == '/')
        throw LineError{fmt::format("\"{}\" is not a relative file name (screenshots go to the --shots folder)", raw)};
    for (const auto& part : p)
        if (part == "..") throw LineError{fmt::format("\"{}\" leads out of the screenshot folder", raw)};
    // The extension is compared in lower case but the path keeps its spelling: A.PNG is accepted
    // as it is, shot becomes shot.png, and v1.2 is refused because .2 counts as its extension.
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

// Parses one command other than include and repeat, which Reader takes out beforehand. Commands
// with a fixed number of words go through end() at the bottom, so surplus words are an error;
// those that take the rest of the line return early.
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
        // empty() is asked first so that a line ending after the first name gets this usage
        // message and not the general one about a missing item.
        if (w.empty() || w.item("\"onto\"") != "onto") throw LineError{"write drag NAME onto NAME"};
        d.onto = w.name();
        out = d;
    } else if (cmd == "type") {
        scenario::Type t;
        t.name = w.name();
        // Taken as written: quotes and backslashes in the text are typed too, unlike in a quoted
        // string.
        t.text = w.rest();
        if (t.text.empty()) throw LineError{"the text to type is missing"};
        return t;
    } else if (cmd == "expect") {
        out = parseExpect(w);
        if (std::holds_alternative<scenario::ExpectField>(out)) return out;  // took the rest of the line
    } else if (cmd == "screenshot") {
        out = scenario::Screenshot{parseShotFile(w)};
    } else {
        throw LineError{fmt::format(
            "unknown command \"{}\" (known: wait, tap, drag, type, expect, screenshot, repeat, include)", cmd)};
    }
    w.end();
    return out;
}

bool isComment(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    // A line of nothing but blanks has no first character to look at, so that case is settled
    // before the index is used.
    return first == std::string_view::npos || line[first] == '#';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string firstWord(std::string_view line) {
    line = trimmed(line);
    size_t n = 0;
    while (n < line.size() && !isBlank(line[n])) ++n;
    return std::string(line.substr(0, n));
}

std::optional<std::string> readText(const std::filesystem::path& file) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some systems, so anything but a regular file
    // is ruled out beforehand.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // For an empty file this sets the fail bit of `text`, not of `in`, so the result is an empty
    // string and not an unreadable file.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The same for every name of one file (a cycle may come back by another way).
std::filesystem::path identityOf(const std::string& file) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(file, ec);
    // Where the file system cannot resolve the path, the name is tidied as text, which still
    // matches the same path written in another way.
    return ec ? std::filesystem::path(file).lexically_normal() : p;
}

// The commands of a one-line repeat: split at the semicolons outside quoted strings.
std::vector<std::string_view> splitCommands(std::string_view body) {
    std::vector<std::string_view> out;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        // Inside quotes a backslash takes the next character with it, so an escaped quote does not
        // end the string. Thus tap "a;b"; wait 1 splits into two commands, not three.
        if (quoted && body[i] == '\\') {
            ++i;
        } else if (body[i] == '"') {
            quoted = !quoted;
        } else if (body[i] == ';' && !quoted) {
            out.push_back(body.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last command needs no semicolon. After a trailing one this part is empty or blank, and
    // the caller skips it.
    out.push_back(body.substr(start));
    return out;
}

// A file's lines, one at a time, with their numbers.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text) {
        // Drops a UTF-8 byte order mark, which would otherwise become part of the first command's
        // name.
        if (rest_.substr(0, 3) == "\xEF\xBB\xBF") rest_.remove_prefix(3);
    }

    bool next(std::string_view& line, int& number) {
        // A newline at the end of the text does not start another line: "a\n" gives one line.
        // Empty text gives a single empty line, as number_ is still 0.
        if (rest_.empty() && number_ > 0) return false;
        const size_t nl = rest_.find('\n');
        line = rest_.substr(0, nl);
        rest_ = nl == std::string_view::npos ? std::string_view{} : rest_.substr(nl + 1);
        // Files with CRLF line ends read the same as those with LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        number = ++number_;
        return true;
    }

private:
    std::string_view rest_;
    int number_ = 0;
};

// Reads a scenario and the files it includes into one flat list of lines.
class Reader {
public:
    explicit Reader(ParsedScenario& out) : out_(out) {}

    // Calls itself through include(), so the stack holds the chain of files now being read,
    // outermost first. The entry goes once the file is done, which lets one file be included
    // several times in a row.
    void readFile(std::string_view text, const std::string& file, std::vector<ScenarioLine>& into) {
        stack_.push_back({identityOf(file), file});
        LineCursor in(text);
        // Each file has its own cursor and starts outside any block, so a } in an included file
        // cannot close a repeat of the file that includes it.
        readLines(in, file, into, false);
        stack_.pop_back();
    }

    // After the whole file: how many errors were not shown.
    void summarise(const std::string& file) {
        // Called once, after the outermost file, because included files share the same count. With
        // 12 errors, 10 are stored and 2 left out, and the added line says 12.
        if (leftOut_ == 0) return;
        out_.errors.push_back(log::printable(fmt::format("{}: {} lines could not be read; the first {} are shown",
                                                         file, out_.errors.size() + leftOut_, kMostErrors)));
    }

private:
    struct Reading {
        std::filesystem::path identity;  // to recognise a file however it was named
        std::string name;
    };

    // Up to the end of the file, or when `inBlock` up to the `}` that closes the block: true when
    // a `}` ended the reading.
    bool readLines(LineCursor& in, const std::string& file, std::vector<ScenarioLine>& into, bool inBlock) {
        std::string_view line;
        int number = 0;
        while (in.next(line, number)) {
            if (isComment(line)) continue;
            if (trimmed(line) == "}") {
                if (inBlock) return true;
                error(file, number, "there is no repeat for this } to close", line);
                continue;
            }
            readLine(line, number, &in, file, into);
        }
        return false;
    }

    // One command, include or repeat. `in` is where a repeat block's lines come from; none for
    // the commands of a one-line repeat.
    void readLine(std::string_view line, int number, LineCursor* in, const std::string& file,
                  std::vector<ScenarioLine>& into) {
        // The catch belongs to one line: a failure adds nothing to `into` for that line, and the
        // caller's loop carries on, so one pass reports several mistakes.
        try {
            const std::string cmd = firstWord(line);
            if (cmd == "include")
                include(line, number, file, into);
            else if (cmd == "repeat")
                repeat(line, number, in, file, into);
            else
                into.push_back({number, std::string(line), parseCommand(line), file, {}});
        } catch (const LineError& e) {
            error(file, number, e.what, line);
        }
    }

    void include(std::string_view line, int number, const std::string& file, std::vector<ScenarioLine>& into) {
        Words w(line);
        w.item("include");
        const std::string arg = w.item("the file to include");
        w.end();
        if (arg.empty() || std::filesystem::path(arg).is_absolute())
            throw LineError{fmt::format("\"{}\" is not a path relative to this file", arg)};
        // Relative to the file that holds the include, not to the working directory: b.scenario
        // included from dir/a.scenario is dir/b.scenario.
        const std::string name = (std::filesystem::path(file).parent_path() / arg).lexically_normal().string();
        const std::filesystem::path identity = identityOf(name);
        // Must come before the file is read, or a cycle would recurse without end. If a includes b
        // and b includes a, the match is at index 0 and the message reads "a includes b includes
        // a".
        for (size_t i = 0; i < stack_.size(); ++i) {
            if (stack_[i].identity != identity) continue;
            std::string chain;
            for (size_t j = i; j < stack_.size(); ++j) chain += stack_[j].name + " includes ";
            throw LineError{fmt::format("an include cycle: {}{}", chain, name)};
        }
        const std::optional<std::string> text = readText(name);
        if (!text) throw LineError{fmt::format("cannot read the included file {}", name)};
        std::vector<ScenarioLine> lines;
        readFile(*text, name, lines);
        const std::string from = fmt::format("included from {}:{}", file, number);
        for (auto& l : lines) {
            // The nearest include stays in front and outer ones are appended as the recursion
            // returns, which gives the innermost-first order of the context.
            l.context = l.context.empty() ? from : l.context + ", " + from;
            into.push_back(std::move(l));
        }
    }

    void repeat(std::string_view line, int number, LineCursor* in, const std::string& file,
                std::vector<ScenarioLine>& into) {
        Words w(line);
        w.item("repeat");
        const std::string count = w.item("the number of rounds");
        // `rest` and the split commands are views into this string, so it has to stay a named
        // variable until the body is read.
        const std::string restOfLine = w.rest();
        const std::string_view rest = trimmed(restOfLine);
        std::vector<ScenarioLine> body;
        if (rest == "{") {
            if (!in) throw LineError{"a repeat on one line cannot hold a repeat block"};
            // Reads on from the cursor the caller is using, so the caller continues after the
            // closing }. If the file ends first, the error is reported at the repeat's own line.
            if (!readLines(*in, file, body, true)) throw LineError{"this repeat block has no closing }"};
        } else if (rest.size() >= 2 && rest.front() == '{' && rest.back() == '}') {
            for (std::string_view part : splitCommands(rest.substr(1, rest.size() - 2))) {
                part = trimmed(part);
                if (part.empty()) continue;
                if (firstWord(part) == "repeat") throw LineError{"a repeat on one line cannot hold another repeat"};
                // The commands share the number of the repeat's line, but each keeps its own text
                // as source. A bad one is recorded by this inner call and the others are still
                // read.
                readLine(part, number, nullptr, file, body);
            }
        } else {
            throw LineError{
                "write repeat N { COMMAND; COMMAND } on one line, or end the line with { and close the "
                "block with } on a line of its own"};
        }
        // Checked once the block is read, so that its lines do not count as lines of their own.
        int rounds = 0;
        const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), rounds);
        if (ec != std::errc() || end != count.data() + count.size() || rounds < 1 || rounds > kMostRounds)
            throw LineError{
                fmt::format("\"{}\" is not a number of rounds (a whole number from 1 to {})", count, kMostRounds)};
        if (body.empty()) throw LineError{"this repeat has nothing to repeat"};
        // Tested before anything is copied: 200 lines repeated 10000 times would make 2000000 and
        // are refused.
        if (into.size() + body.size() * rounds > kMostLines)
            throw LineError{fmt::format("the repeats make more than {} lines", kMostLines)};
        for (int r = 1; r <= rounds; ++r) {
            const std::string round = fmt::format("round {} of {}", r, rounds);
            for (const auto& l : body) {
                into.push_back(l);
                // An inner repeat has already put its round in the context, so the outer one goes
                // behind it: "round 2 of 3, round 1 of 5".
                into.back().context = l.context.empty() ? round : l.context + ", " + round;
            }
        }
    }

    void error(const std::string& file, int number, const std::string& what, std::string_view line) {
        // The line and the file's name go to a terminal: no control byte gets through.
        std::string e = log::printable(fmt::format("{}:{}: {}: {}", file, number, what, line));
        // A file included twice would say the same again.
        for (const auto& seen : out_.errors)
            if (seen == e) return;
        // A file that is not a scenario at all would print every one of its lines.
        if (out_.errors.size() >= kMostErrors) {
            ++leftOut_;
            return;
        }
        out_.errors.push_back(std::move(e));
    }

    ParsedScenario& out_;
    std::vector<Reading> stack_;
    size_t leftOut_ = 0;
};

}  // namespace

// Lines that could be read are returned even when there are errors, so the caller must look at
// ok() before using the scenario.
ParsedScenario parseScenario(std::string_view text, std::string fileName) {
    ParsedScenario out;
    out.scenario.fileName = std::move(fileName);
    Reader reader(out);
    reader.readFile(text, out.scenario.fileName, out.scenario.lines);
    reader.summarise(out.scenario.fileName);
    return out;
}

// Includes are resolved against the path given here, as it becomes the name of the outermost file.
ParsedScenario readScenarioFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = readText(file);
    if (!text) {
        ParsedScenario out;
        out.scenario.fileName = file.string();
        out.errors.push_back(fmt::format("{}: cannot read the scenario file", file.string()));
        return out;
    }
    return parseScenario(*text, file.string());
}

}  // namespace pb
