// contactsheet: every page of a story on one or a few PNG sheets, or one SVG as the book draws
// it. Headless: nothing needs a display.
//
//   pb_contactsheet [--content ROOT]... --pages "_scenes\_lm_s_eng" --out lm.png
//                   [--columns 8] [--width 300] [--per-sheet N] [--seconds 1] [--no-disk-cache]
//   pb_contactsheet --svg FILE --size WxH --out picture.png [--background #rrggbb]
//
// Without --content the source content and this build's generated content are read.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/sdl/RasterCache.h"
#include "tools/contactsheet/ContactSheet.h"
#include "tools/contactsheet/SvgPreview.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: pb_contactsheet [--content ROOT]... --pages FOLDER_KEY --out FILE.png\n"
    "                       [--columns N] [--width PIXELS] [--per-sheet N] [--seconds S] [--no-disk-cache]\n"
    "       pb_contactsheet --svg FILE.svg --size WxH --out FILE.png [--background #rrggbb]\n";

// Returns the exit code, so a check in main can end with `return usage(...)`. 2 stands for a bad
// command line, while main returns 1 when the work itself failed.
int usage(const std::string& why) {
    std::fprintf(stderr, "pb_contactsheet: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// Accepts digits only: a sign, a space or a decimal point gives nullopt, never a partly read
// number.
std::optional<int> number(std::string_view s, int lo, int hi) {
    // Six digits keep v at or below 999999, so the multiplication cannot overflow an int. Leading
    // zeros count too: "0000300" is refused.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// "#rrggbb"
std::optional<pb::Color> colour(std::string_view s) {
    // The fixed length guarantees two characters for each of the substr calls at 1, 3 and 5.
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    float c[3];
    for (int i = 0; i < 3; ++i) {
        int v = 0;
        for (char ch : s.substr(1 + 2 * i, 2)) {
            const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return std::nullopt;
            // In "#ff8000" the middle pair "80" gives 8 * 16 + 0 = 128, which becomes 128 / 255,
            // about 0.502.
            v = v * 16 + d;
        }
        c[i] = float(v) / 255.0f;
    }
    return pb::Color{c[0], c[1], c[2], 1};
}

}  // namespace

// One pass collects the options of both modes, and the mode is chosen afterwards: with a non-empty
// --svg path the picture is drawn and --pages is ignored.
int main(int argc, char** argv) {
    pb::SheetOptions sheet;
    pb::PreviewOptions preview;
    bool diskCache = true;
    std::string size;
    // The views point into argv, which outlives the loop, so no argument is copied here.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // The options without a value come before the check for a following argument, so they may
        // stand last on the line.
        if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
        if (a == "--no-disk-cache") {
            diskCache = false;
            continue;
        }
        // An unknown option in last place also ends here, before its name is looked at, hence the
        // double wording.
        if (i + 1 >= args.size()) return usage(std::string(a) + " needs a value, or is not an option");
        // Takes the next argument whatever it looks like: in `--out --svg` the file name is
        // "--svg".
        const std::string_view v = args[++i];
        if (a == "--content") {
            sheet.contentRoots.emplace_back(v);
        } else if (a == "--pages") {
            // Either separator is a key's separator; a shell that kept "\\" gives two.
            std::string key;
            for (char c : v)
                if (c == '/' || c == '\\') {
                    // Runs of separators shrink to one, so `a\\b` and `a//b` both become `a\b`. A
                    // single leading separator is kept.
                    if (key.empty() || key.back() != '\\') key += '\\';
                } else {
                    key += c;
                }
            sheet.pagesKey = key;
        } else if (a == "--out") {
            // Set for both modes, since the mode is not known yet.
            sheet.out = preview.out = fs::path(v);
        } else if (a == "--columns" || a == "--width" || a == "--per-sheet") {
            // Zero is refused for all three; leaving the option out is the way to keep the
            // default.
            const auto n = number(v, 1, a == "--width" ? 4000 : 1000);
            if (!n) return usage(std::string(a) + " wants a whole number, not \"" + std::string(v) + "\"");
            (a == "--columns" ? sheet.columns : a == "--width" ? sheet.pageWidth : sheet.pagesPerSheet) = *n;
        } else if (a == "--seconds") {
            char* end = nullptr;
            // strtod needs a terminated string, which a string_view does not promise.
            const std::string text(v);
            const double s = std::strtod(text.c_str(), &end);
            // `*end` catches trailing text such as "1s". The range is written as a negated test so
            // that "nan", for which both comparisons are false, is refused as well.
            if (text.empty() || *end || !(s >= 0 && s <= 60)) return usage("--seconds wants 0 to 60");
            sheet.seconds = float(s);
        } else if (a == "--svg") {
            preview.svg = fs::path(v);
        } else if (a == "--size") {
            // Kept as text and parsed only in the --svg branch.
            size = v;
        } else if (a == "--background") {
            preview.background = colour(v);
            if (!preview.background) return usage("--background wants #rrggbb, not \"" + std::string(v) + "\"");
        } else {
            return usage("unknown option " + std::string(a));
        }
    }
    if (sheet.out.empty()) return usage("--out is missing");

    if (!preview.svg.empty()) {
        // "800x600" gives x = 3, width 800 and height 600. "800" has no x, so the whole text is
        // the width. A missing --size or "800x" leaves an empty part, which number refuses.
        const size_t x = size.find('x');
        const auto w = number(std::string_view(size).substr(0, x), 1, 8192);
        // npos has to be tested first: npos + 1 wraps to 0, and the width would be read again as
        // the height. Height 0 asks for the picture's own proportions.
        const auto h =
            x == std::string::npos ? std::optional<int>(0) : number(std::string_view(size).substr(x + 1), 1, 8192);
        if (!w || !h) return usage("--size wants WxH (or W), not \"" + size + "\"");
        preview.width = *w;
        preview.height = *h;
        std::string error;
        if (!pb::writeSvgPreview(preview, error)) {
            std::fprintf(stderr, "pb_contactsheet: %s\n", error.c_str());
            return 1;
        }
        std::printf("wrote %s (%s)\n", preview.out.string().c_str(), preview.svg.string().c_str());
        return 0;
    }

    if (sheet.pagesKey.empty()) return usage("--pages (or --svg) is missing");
    // A single --content replaces both default roots; it does not add to them.
    if (sheet.contentRoots.empty()) sheet.contentRoots = {PB_SOURCE_CONTENT, PB_GENERATED_CONTENT};
    if (diskCache) sheet.pictureCache = pb::RasterCache::defaultFolder();
    pb::ContactSheet sheets(sheet);
    if (!sheets.write()) {
        std::fprintf(stderr, "pb_contactsheet: %s\n", sheets.error().c_str());
        return 1;
    }
    for (const auto& f : sheets.written())
        std::printf("wrote %s (%d pages of %s)\n", f.string().c_str(), sheets.pages(), sheet.pagesKey.c_str());
    return 0;
}
