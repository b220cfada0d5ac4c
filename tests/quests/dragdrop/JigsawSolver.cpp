// The jigsaw as a child solves it: each piece shows a part of one picture, the board is the
// picture's frame (its faint copy, else the grid of empty cells), and a piece goes to the cell
// where its part of the picture belongs.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kRounds = 3;        // tries per piece before giving up
constexpr int kSettleFrames = 6;  // after each drop, for the snap

bool wholePicture(const Image& i) { return i.uvMin == Vec2{0, 0} && i.uvMax == Vec2{1, 1}; }

bool near(Vec2 a, Vec2 b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

Rect unionOf(const std::vector<Sight>& sights) {
    Vec2 lo = sights.front().rect.min, hi = sights.front().rect.max();
    for (const Sight& s : sights) {
        lo = {std::min(lo.x, s.rect.min.x), std::min(lo.y, s.rect.min.y)};
        hi = {std::max(hi.x, s.rect.max().x), std::max(hi.y, s.rect.max().y)};
    }
    return {lo, hi - lo};
}

struct Layout {
    std::vector<Sight> pieces;
    std::vector<Sight> cells;  // may be empty when a faint picture shows the board
    Rect board;
};

// The pieces: the most images cut from one picture.
std::vector<Sight> findPieces(const std::vector<Sight>& shown, std::string& picture) {
    std::map<std::string, std::vector<Sight>> cut;
    for (const Sight& s : shown)
        if (!wholePicture(*s.image)) cut[pictureKey(*s.image)].push_back(s);
    std::vector<Sight> best;
    for (auto& [key, group] : cut)
        if (group.size() > best.size()) {
            best = group;
            picture = key;
        }
    return best;
}

// The cells: as many equal images as there are pieces, not lying on a piece (a piece's own
// frame or shadow) and not of the puzzle's picture.
std::vector<Sight> findCells(const std::vector<Sight>& shown, const std::vector<Sight>& pieces,
                             const std::string& picture) {
    std::map<std::tuple<std::string, int, int>, std::vector<Sight>> alike;
    for (const Sight& s : shown) {
        if (pictureKey(*s.image) == picture) continue;
        const bool onAPiece = std::any_of(pieces.begin(), pieces.end(),
                                          [&](const Sight& p) { return near(p.centre(), s.centre(), 1); });
        if (onAPiece) continue;
        alike[{pictureKey(*s.image), int(std::lround(s.rect.size.x)), int(std::lround(s.rect.size.y))}].push_back(s);
    }
    for (auto& [what, group] : alike)
        if (group.size() == pieces.size()) return group;
    return {};
}

std::optional<Layout> look(Object& root, std::string& why) {
    const std::vector<Sight> shown = visibleImages(root);
    Layout l;
    std::string picture;
    l.pieces = findPieces(shown, picture);
    if (l.pieces.size() < 2) {
        why = "no pieces of a picture in sight";
        return std::nullopt;
    }
    l.cells = findCells(shown, l.pieces, picture);
    const auto ghost = std::find_if(shown.begin(), shown.end(), [&](const Sight& s) {
        return pictureKey(*s.image) == picture && wholePicture(*s.image);
    });
    if (ghost != shown.end())
        l.board = ghost->rect;
    else if (!l.cells.empty())
        l.board = unionOf(l.cells);
    else {
        why = fmt::format("{} pieces but no board to put them on", l.pieces.size());
        return std::nullopt;
    }
    return l;
}

// Where the piece's part of the picture lies on the board: the centre of the cell there.
Vec2 placeOf(const Layout& l, const Image& piece) {
    const Vec2 uv = (piece.uvMin + piece.uvMax) * 0.5f;
    const Vec2 at{l.board.min.x + uv.x * l.board.size.x, l.board.min.y + uv.y * l.board.size.y};
    if (l.cells.empty()) return at;
    const auto distance = [&](const Sight& c) {
        const Vec2 d = c.centre() - at;
        return d.x * d.x + d.y * d.y;
    };
    return std::min_element(l.cells.begin(), l.cells.end(),
                            [&](const Sight& a, const Sight& b) { return distance(a) < distance(b); })
        ->centre();
}

SolveResult solveJigsaw(Engine& engine, Object& root) {
    std::string why;
    const std::optional<Layout> layout = look(root, why);
    if (!layout) return {why};
    const Layout& l = *layout;
    const float tolerance = std::min(l.pieces.front().rect.size.x, l.pieces.front().rect.size.y) / 4;

    std::vector<std::pair<Object*, Vec2>> todo;
    for (const Sight& p : l.pieces) todo.emplace_back(p.object, placeOf(l, *p.image));
    for (int round = 0; round < kRounds && !todo.empty(); ++round) {
        for (const auto& [piece, target] : todo) {
            if (!isShown(*piece)) continue;
            drag(engine, screenPoint(engine, *piece), screenPoint(engine, target));
            frames(engine, kSettleFrames);
        }
        // What did not stay where it was let go gets another try.
        std::erase_if(todo, [&](const auto& t) {
            return !isShown(*t.first) || near(t.first->worldRect().center(), t.second, tolerance);
        });
    }
    if (!todo.empty())
        return {fmt::format("{} of {} pieces would not stay on their cells", todo.size(), l.pieces.size())};
    return {};
}

}  // namespace

PB_REGISTER_SOLVER("jigsaw", solveJigsaw);

}  // namespace pb::test
