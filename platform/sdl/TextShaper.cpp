/*
 * Draws UTF-8 text into pixel layers through the SDL font library. render() decodes the text, cuts
 * it into paragraphs at '\n', gives each code point a font, a script and a direction level, breaks
 * paragraphs into lines by measured width, then copies each line's runs side by side in display
 * order. Measuring and drawing split the text with the same runs() and set the font with the same
 * setShaping(), so that widths and pixels agree. font() and emojiFont() open fonts on first use
 * and remember a failure.
 */
#include "platform/sdl/TextShaper.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fribidi.h>
#include <hb.h>
#include <utf8proc.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <vector>

#include "platform/log/Log.h"

namespace pb {

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

// utf8proc_iterate() returns the bytes it read, or a negative number for a bad sequence. A bad
// byte becomes U+FFFD and is stepped over alone, so the loop moves on whatever the input: 41 FF 42
// gives U+0041, U+FFFD, U+0042.
std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    auto left = static_cast<utf8proc_ssize_t>(s.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
        if (n <= 0) {
            c = 0xFFFD;
            n = 1;
        }
        out.push_back(static_cast<char32_t>(c));
        p += n;
        left -= n;
    }
    return out;
}

std::string encode(const char32_t* begin, const char32_t* end) {
    std::string out;
    utf8proc_uint8_t buf[4];
    for (const char32_t* c = begin; c != end; ++c)
        out.append(reinterpret_cast<const char*>(buf), size_t(utf8proc_encode_char(utf8proc_int32_t(*c), buf)));
    return out;
}

bool isMark(char32_t c) {
    const auto cat = utf8proc_category(utf8proc_int32_t(c));
    return cat == UTF8PROC_CATEGORY_MN || cat == UTF8PROC_CATEGORY_MC || cat == UTF8PROC_CATEGORY_ME;
}

// Joiners, variation selectors, skin tones and tags belong to the emoji before them.
bool continuesEmoji(char32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

bool weakScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// One piece of a line in one font, script and direction, as a range of the paragraph.
struct Run {
    int begin = 0, end = 0;
    bool emoji = false;
    hb_script_t script = HB_SCRIPT_UNKNOWN;
    FriBidiLevel level = 0;
};

// A paragraph (no '\n') with what each of its code points needs.
struct Paragraph {
    std::u32string text;
    std::vector<bool> emoji;
    std::vector<hb_script_t> script;
    std::vector<FriBidiLevel> level;

    std::vector<Run> runs(int begin, int end) const {
        std::vector<Run> out;
        for (int i = begin; i < end; ++i) {
            if (!out.empty()) {
                Run& r = out.back();
                if (r.emoji == emoji[i] && r.script == script[i] && r.level == level[i]) {
                    r.end = i + 1;
                    continue;
                }
            }
            out.push_back({i, i + 1, emoji[i], script[i], level[i]});
        }
        return out;
    }
};

// Runs in display order: from the highest level down to the lowest odd one, every stretch at
// that level or above is reversed.
void reorder(std::vector<Run>& runs) {
    if (runs.empty()) return;
    FriBidiLevel high = 0, low = FRIBIDI_BIDI_MAX_RESOLVED_LEVELS;
    for (const Run& r : runs) high = std::max(high, r.level), low = std::min(low, r.level);
    // An even lowest level needs no reversal of its own. When all runs share an even level, low
    // ends above high and nothing moves.
    if (low % 2 == 0) ++low;
    // Runs A, B, C, D at levels 0, 1, 2, 1: at 2, C is reversed alone; at 1, B C D becomes D C B;
    // the line shows A D C B. Whole runs move here; the glyphs inside a run are ordered by its
    // shaping.
    for (int k = high; k >= low; --k) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < k) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= k) ++j;
            std::reverse(runs.begin() + long(i), runs.begin() + long(j));
            i = j;
        }
    }
}

// The font keeps these settings until they are set again, and one font serves runs of different
// scripts and directions, so this must come before each measurement and each drawing of a run.
void setShaping(TTF_Font* f, const Run& r) {
    TTF_SetFontDirection(f, r.level % 2 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    char tag[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(r.script), tag);
    TTF_SetFontScriptName(f, r.script == HB_SCRIPT_UNKNOWN ? "Zzzz" : tag);
}

}  // namespace

TextShaper::TextShaper(std::string fontPath, std::string emojiFontPath)
    : fontPath_(std::move(fontPath)), emojiFontPath_(std::move(emojiFontPath)) {
    library_ = TTF_Init() == 0;
    if (!library_) {
        log::error("text cannot be drawn: the font library did not start ({})", TTF_GetError());
        fontFailed_ = emojiFailed_ = true;
    }
}

// Fonts must be closed before the library quits. fontData_ is destroyed after this body has run,
// so the memory the text fonts read from lasts until they are closed.
TextShaper::~TextShaper() {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (emoji_) TTF_CloseFont(emoji_);
    if (library_) TTF_Quit();
}

TTF_Font* TextShaper::font(int pixelSize) {
    // One size that failed ends text drawing for good: later calls return here, without another
    // try or another message.
    if (fontFailed_) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // Read once: opening each size from the file costs the font library hundreds of small
    // seeks and reads.
    if (fontData_.empty()) {
        // In one read: byte by byte, a font of 700 kB took milliseconds.
        std::ifstream in(fontPath_, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
        // The font library takes the data's length as an int.
        if (size > 0 && size <= std::numeric_limits<int>::max()) {
            fontData_.resize(size_t(size));
            in.seekg(0);
            if (!in.read(fontData_.data(), size)) fontData_.clear();
        }
    }
    // The library closes the SDL_RWops itself (the 1) but reads glyphs from fontData_ for as long
    // as the font is open, so the buffer must not change while any size is.
    TTF_Font* f = fontData_.empty() ? nullptr
                                    : TTF_OpenFontRW(SDL_RWFromConstMem(fontData_.data(), int(fontData_.size())), 1,
                                                     pixelSize);
    if (!f) {
        // One message for the whole run: every label would say the same.
        log::error("font {} cannot be opened ({}); text is not drawn. Install fonts-dejavu-core.", fontPath_,
                   fontData_.empty() ? "the file cannot be read" : TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    fonts_.emplace(pixelSize, f);
    return f;
}

TTF_Font* TextShaper::emojiFont() {
    if (emoji_ || emojiFailed_) return emoji_;
    // A bitmap font: it has one size, and its glyphs are scaled to the line.
    emoji_ = TTF_OpenFont(emojiFontPath_.c_str(), 109);
    if (!emoji_) {
        log::error("emoji font {} cannot be opened ({}); emoji are drawn from the text font. Install "
                   "fonts-noto-color-emoji.",
                   emojiFontPath_, TTF_GetError());
        emojiFailed_ = true;
    }
    return emoji_;
}

std::u32string TextShaper::codePoints(std::string_view utf8) { return decode(utf8); }

// Whatever may need joining, reordering, stacking or a second font gives false: control characters
// (so text with '\n' too), format characters, marks, right-to-left types, code points from U+1F000
// up and those the text font lacks. Empty text gives true if the font opens.
bool TextShaper::plain(std::string_view utf8, int pixelSize) {
    TTF_Font* f = font(pixelSize);
    if (!f) return false;
    hb_unicode_funcs_t* uni = hb_unicode_funcs_get_default();
    for (char32_t c : decode(utf8)) {
        const hb_script_t s = hb_unicode_script(uni, c);
        const bool simpleScript =
            s == HB_SCRIPT_LATIN || s == HB_SCRIPT_COMMON || s == HB_SCRIPT_GREEK || s == HB_SCRIPT_CYRILLIC;
        const auto cat = utf8proc_category(utf8proc_int32_t(c));
        if (!simpleScript || c < 0x20 || c >= 0x1F000 || isMark(c) || cat == UTF8PROC_CATEGORY_CF ||
            FRIBIDI_IS_RTL(fribidi_get_bidi_type(c)) || !TTF_GlyphIsProvided32(f, c))
            return false;
    }
    return true;
}

// Both surfaces pass to the caller, as nothing here keeps or frees them. Both are null when the
// text font cannot be opened or the ink layer cannot be made.
TextShaper::Layers TextShaper::render(std::string_view utf8, int pixelSize, int wrapPixels, int lineAlign) {
    TTF_Font* main = font(pixelSize);
    if (!main) return {};
    TTF_Font* emoji = emojiFont();
    const int height = TTF_FontHeight(main), skip = TTF_FontLineSkip(main);
    hb_unicode_funcs_t* uni = hb_unicode_funcs_get_default();

    auto fontOf = [&](const Run& r) { return r.emoji ? emoji : main; };
    auto runText = [](const Paragraph& p, const Run& r) { return encode(&p.text[r.begin], &p.text[r.end]); };
    auto runWidth = [&](const Paragraph& p, const Run& r) {
        TTF_Font* f = fontOf(r);
        setShaping(f, r);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, runText(p, r).c_str(), &w, &h) != 0 || h <= 0) return 0;
        return r.emoji ? w * height / h : w;
    };
    auto width = [&](const Paragraph& p, int begin, int end) {
        int w = 0;
        for (const Run& r : p.runs(begin, end)) w += runWidth(p, r);
        return w;
    };

    // Paragraphs with their code points' fonts, scripts and levels, then lines of each.
    struct Line {
        const Paragraph* paragraph;
        int begin, end, width;
    };
    std::vector<Paragraph> paragraphs;
    const std::u32string all = decode(utf8);
    // Goes round once more after a final '\n': "a\n" gives "a" and an empty paragraph, and empty
    // text gives one empty paragraph, so there is at least one line.
    for (size_t start = 0;;) {
        const size_t stop = std::min(all.find(U'\n', start), all.size());
        Paragraph& p = paragraphs.emplace_back();
        p.text = all.substr(start, stop - start);
        const int n = int(p.text.size());
        p.emoji.resize(size_t(n));
        p.script.resize(size_t(n));
        p.level.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            const char32_t c = p.text[size_t(i)];
            const bool inEmojiFont = emoji && TTF_GlyphIsProvided32(emoji, c);
            const bool emojiStyle = c >= 0x1F000 || (i + 1 < n && p.text[size_t(i) + 1] == 0xFE0F);
            // A continuing code point follows the one before it, so a sequence is not torn between
            // fonts. Otherwise the emoji font needs to have the glyph, and either emoji style is
            // asked for or the text font lacks it: U+2764 alone stays text where the text font has
            // it, U+2764 U+FE0F becomes emoji.
            p.emoji[size_t(i)] = i > 0 && continuesEmoji(c)
                                     ? bool(p.emoji[size_t(i) - 1])
                                     : inEmojiFont && (emojiStyle || !TTF_GlyphIsProvided32(main, c));
            p.script[size_t(i)] = hb_unicode_script(uni, c);
        }
        // Common and inherited code points (spaces, digits, marks) take the script around them.
        hb_script_t last = HB_SCRIPT_UNKNOWN;
        // Forwards, each weak code point takes the script before it; those at the start stay
        // unknown and take the first real script on the way back. In "12 ab" the digits and the
        // space end up Latin. Text with no real script stays unknown.
        for (auto& s : p.script) weakScript(s) ? void(s = last) : void(last = s);
        for (int i = n - 1; i >= 0; --i) weakScript(p.script[size_t(i)]) ? void(p.script[size_t(i)] = last)
                                                                        : void(last = p.script[size_t(i)]);
        if (n > 0) {
            const auto* chars = reinterpret_cast<const FriBidiChar*>(p.text.data());
            std::vector<FriBidiCharType> types(static_cast<size_t>(n));
            std::vector<FriBidiBracketType> brackets(static_cast<size_t>(n));
            fribidi_get_bidi_types(chars, n, types.data());
            fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
            // Lets the first strongly directed character set the paragraph's direction. Levels are
            // found for the whole paragraph before lines are cut, so a line that begins in the
            // middle keeps its context.
            FriBidiParType base = FRIBIDI_PAR_ON;
            if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, p.level.data()))
                std::fill(p.level.begin(), p.level.end(), FriBidiLevel(0));
        }
        if (stop >= all.size()) break;
        start = stop + 1;
    }
    // Lines keep pointers into paragraphs, so none may be added from here on: growth would move
    // them.
    std::vector<Line> lines;
    for (const Paragraph& p : paragraphs) {
        const int n = int(p.text.size());
        if (n == 0) lines.push_back({&p, 0, 0, 0});
        for (int start = 0; start < n;) {
            int end = n;
            int w = width(p, start, n);
            if (wrapPixels > 0 && w > wrapPixels) {
                // The last space the line fits up to; a word longer than the line is cut.
                int fit = -1, fitWidth = 0;
                // With a wrap of 100, "aaa bbb ccc" measuring 40 up to its first space and 90 up
                // to its second breaks at the second. The space itself is not counted.
                for (int i = start + 1; i < n; ++i) {
                    if (p.text[size_t(i)] != U' ') continue;
                    const int wi = width(p, start, i);
                    if (wi > wrapPixels) break;
                    fit = i, fitWidth = wi;
                }
                if (fit > start) {
                    end = fit, w = fitWidth;
                } else {
                    // At least one code point with its marks goes on the line, however narrow the
                    // wrap, or the loop over start would not end.
                    end = start + 1;
                    while (end < n && isMark(p.text[size_t(end)])) ++end;
                    // Grows by one base with its marks at a time, so a cut does not part a mark
                    // from its base.
                    for (int next = end + 1; next <= n; ++next) {
                        while (next < n && isMark(p.text[size_t(next)])) ++next;
                        if (p.text[size_t(next) - 1] == U' ' || width(p, start, next) > wrapPixels) break;
                        end = next;
                    }
                    w = width(p, start, end);
                }
            }
            lines.push_back({&p, start, end, w});
            start = end;
            while (start < n && p.text[size_t(start)] == U' ') ++start;
        }
    }

    int blockWidth = 1;
    for (const Line& l : lines) blockWidth = std::max(blockWidth, l.width);
    const int blockHeight = height + skip * int(lines.size() - 1);
    auto surface = [&] { return SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888); };
    Layers out{surface(), nullptr};
    if (!out.ink) return {};
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        std::vector<Run> runs = l.paragraph->runs(l.begin, l.end);
        reorder(runs);
        // In a block 100 wide, a line of 60 starts at 40 for right, 20 for centre and 0 otherwise.
        int x = lineAlign == TTF_WRAPPED_ALIGN_RIGHT    ? blockWidth - l.width
                : lineAlign == TTF_WRAPPED_ALIGN_CENTER ? (blockWidth - l.width) / 2
                                                        : 0;
        const int y = int(li) * skip;
        for (const Run& r : runs) {
            TTF_Font* f = fontOf(r);
            setShaping(f, r);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, runText(*l.paragraph, r).c_str(), kWhite);
            if (!s) continue;
            if (r.emoji) {
                if (!out.colour) out.colour = surface();
                SDL_Rect to{x, y, s->h > 0 ? s->w * height / s->h : 0, height};
                if (out.colour && to.w > 0) SDL_SoftStretchLinear(s, nullptr, out.colour, &to);
                x += to.w;
            } else {
                // Copies colour and alpha as they are. Blended onto the clear layer, the white of
                // half-covered edges would be darkened by their alpha.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect to{x, y, s->w, s->h};
                SDL_BlitSurface(s, nullptr, out.ink, &to);
                x += s->w;
            }
            SDL_FreeSurface(s);
        }
    }
    return out;
}

}  // namespace pb
