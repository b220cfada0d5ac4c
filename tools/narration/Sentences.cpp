/*
 * Splits a text into sentences held as byte ranges, and writes such ranges with their start times
 * to a timings file. The ranges index the text that was passed in, so they fit only that exact
 * text; writeTimings puts its byte length on the first line.
 */
#include "tools/narration/Sentences.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace pb::narration {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length of a sentence's closing mark at `at` ("…" is three bytes), or 0.
size_t closingMark(std::string_view text, size_t at) {
    const char c = text[at];
    if (c == '.' || c == '!' || c == '?') return 1;
    return text.substr(at).starts_with("\xE2\x80\xA6") ? 3 : 0;
}

// Quotes and brackets that close a sentence after its mark: " ' ) » ” ’.
size_t closer(std::string_view text, size_t at) {
    const char c = text[at];
    if (c == '"' || c == '\'' || c == ')') return 1;
    const std::string_view rest = text.substr(at);
    for (std::string_view q : {"\xC2\xBB", "\xE2\x80\x9D", "\xE2\x80\x99"})
        if (rest.starts_with(q)) return q.size();
    return 0;
}

}  // namespace

// "Hi! Go on." gives {0, 3} and {4, 10}: the end is exclusive, and the space between belongs to
// neither.
std::vector<Sentence> splitSentences(std::string_view text) {
    std::vector<Sentence> out;
    size_t begin = 0;
    auto add = [&](size_t end) {
        while (begin < end && isSpace(text[begin])) ++begin;
        size_t e = end;
        while (e > begin && isSpace(text[e - 1])) --e;
        // A stretch of white space alone adds no sentence, but begin still moves past it.
        if (e > begin) out.push_back({begin, e});
        begin = end;
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t n = closingMark(text, i);
        if (n == 0) {
            ++i;
            continue;
        }
        size_t end = i + n;
        // Further marks and closing quotes stay with the sentence, so `?!"` ends it once, after
        // the quote.
        while (end < text.size()) {
            const size_t more = closingMark(text, end) ? closingMark(text, end) : closer(text, end);
            if (more == 0) break;
            end += more;
        }
        // A mark with text right behind it, as in "3.5", does not end a sentence.
        if (end == text.size() || isSpace(text[end])) add(end);
        i = end;
    }
    // Picks up a last sentence without a closing mark; otherwise nothing is left to add.
    add(text.size());
    return out;
}

std::string timingsName(const std::string& clip) {
    // "001.ogg" becomes ".001.timings".
    return "." + std::filesystem::path(clip).stem().string() + ".timings";
}

void writeTimings(const std::filesystem::path& file, std::string_view text, const std::vector<Sentence>& sentences,
                  const std::vector<double>& starts) {
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "text " << text.size() << '\n';
        // Stops at the shorter list, so each line has both a range and a start.
        for (size_t i = 0; i < sentences.size() && i < starts.size(); ++i) {
            char line[80];
            // A start of 1.5 for {4, 10} is written as "1.500 4 10".
            std::snprintf(line, sizeof line, "%.3f %zu %zu\n", starts[i], sentences[i].begin, sentences[i].end);
            out << line;
        }
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(errno));
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
}

}  // namespace pb::narration
