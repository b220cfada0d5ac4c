// The maths quests as a child plays them. With bubbles: count the things drawn and tap the
// bubble that shows that number, then wait for the tick and the next example. With number
// pieces: read each empty gap's row (a written sum or difference, the gap anywhere in it) or,
// with nothing written beside it, count the things on the plate above it, and drag the piece
// that shows the answer into the gap.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kMaxTurns = 40;

bool isA(const Sight& s, std::string_view kind) { return pictureKey(*s.image).find(kind) != std::string::npos; }
bool isThing(const Sight& s) { return pictureKey(*s.image).rfind("_art\\", 0) == 0; }
bool inside(Vec2 p, const Rect& r) { return p.x >= r.min.x && p.x <= r.max().x && p.y >= r.min.y && p.y <= r.max().y; }

// The text written on a shape (a number on a bubble, a piece or a filled gap), "" if none.
std::string textOn(const Sight& shape, const std::vector<Sight>& texts) {
    for (const Sight& t : texts)
        if (!t.text->text.empty() && inside(t.centre(), shape.rect)) return t.text->text;
    return "";
}

std::optional<int> number(const std::string& s) {
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return std::stoi(s);
}

// Solves "a op ? = c", "? op b = c" or "a op b = ?" (op + or the minus sign).
std::optional<int> solveRow(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w == "\u2212" ? "-" : w);
    if (t.size() != 5 || (t[1] != "+" && t[1] != "-") || t[3] != "=") return std::nullopt;
    const bool plus = t[1] == "+";
    const auto a = number(t[0]), b = number(t[2]), c = number(t[4]);
    if (t[4] == "?" && a && b) return plus ? *a + *b : *a - *b;
    if (t[2] == "?" && a && c) return plus ? *c - *a : *a - *c;
    if (t[0] == "?" && b && c) return plus ? *c - *b : *c + *b;
    return std::nullopt;
}

SolveResult solveBubbles(Engine& engine, Object& root) {
    const Object* answered = nullptr;
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        const std::vector<Sight> shown = visibleImages(root), texts = visibleTexts(root);
        std::vector<Sight> bubbles;
        int things = 0;
        bool ticked = false;
        for (const Sight& s : shown) {
            if (isA(s, "\\bubble")) bubbles.push_back(s);
            if (isThing(s)) ++things;
            if (isA(s, "\\check")) ticked = true;
        }
        const auto right = std::find_if(bubbles.begin(), bubbles.end(),
                                        [&](const Sight& b) { return number(textOn(b, texts)) == things; });
        if (right == bubbles.end()) return {fmt::format("no bubble shows {}", things)};
        // The last example keeps its tick once answered: the win comes by itself.
        if (ticked && right->object == answered) return {};
        if (!ticked) {
            // A bubble opens once the question has been asked; until then a tap does nothing.
            tap(engine, *right->object);
            seconds(engine, 1.5f);
            const std::vector<Sight> now = visibleImages(root);
            if (std::any_of(now.begin(), now.end(), [](const Sight& s) { return isA(s, "\\check"); })) {
                answered = right->object;
                // The praise, then the next example.
                seconds(engine, 2.5f);
                continue;
            }
        }
        seconds(engine, 1);
    }
    return {"the bubbles never ran out"};
}

SolveResult solvePieces(Engine& engine, Object& root) {
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        const std::vector<Sight> shown = visibleImages(root), texts = visibleTexts(root);
        std::vector<Sight> gaps, pieces, plates, things;
        for (const Sight& s : shown) {
            if (isA(s, "\\slot") && textOn(s, texts).empty()) gaps.push_back(s);
            if (isA(s, "\\piece")) pieces.push_back(s);
            if (isA(s, "\\plate")) plates.push_back(s);
            if (isThing(s)) things.push_back(s);
        }
        if (gaps.empty()) return {};
        const Sight& gap = gaps.front();
        // The row: what is written left and right of the gap, at its height.
        std::vector<Sight> row;
        for (const Sight& t : texts)
            if (!t.text->text.empty() && std::abs(t.centre().y - gap.centre().y) < gap.rect.size.y / 2 &&
                !inside(t.centre(), gap.rect))
                row.push_back(t);
        std::sort(row.begin(), row.end(), [](const Sight& a, const Sight& b) { return a.centre().x < b.centre().x; });
        std::string written;
        bool gapDone = false;
        for (const Sight& t : row) {
            if (!gapDone && t.centre().x > gap.centre().x) {
                written += " ? ";
                gapDone = true;
            }
            written += " " + t.text->text + " ";
        }
        if (!gapDone) written += " ? ";
        std::optional<int> answer = solveRow(written);
        if (!answer) {
            // A gap of its own: count the things on the plate above it.
            const auto plate = std::find_if(plates.begin(), plates.end(), [&](const Sight& p) {
                return std::abs(p.centre().x - gap.centre().x) < p.rect.size.x / 2 && p.centre().y > gap.centre().y;
            });
            if (plate == plates.end()) return {fmt::format("cannot read \"{}\"", written)};
            answer = int(std::count_if(things.begin(), things.end(),
                                       [&](const Sight& t) { return inside(t.centre(), plate->rect); }));
        }
        const auto piece = std::find_if(pieces.begin(), pieces.end(),
                                        [&](const Sight& p) { return number(textOn(p, texts)) == answer; });
        if (piece == pieces.end()) return {fmt::format("no piece shows {}", *answer)};
        drag(engine, screenPoint(engine, *piece->object), screenPoint(engine, *gap.object));
        seconds(engine, 1.3f);
    }
    return {"the gaps never ran out"};
}

SolveResult solveSums(Engine& engine, Object& root) {
    const std::vector<Sight> shown = visibleImages(root);
    if (std::any_of(shown.begin(), shown.end(), [](const Sight& s) { return isA(s, "\\bubble"); }))
        return solveBubbles(engine, root);
    return solvePieces(engine, root);
}

}  // namespace

PB_REGISTER_SOLVER("sums", solveSums);

}  // namespace pb::test
