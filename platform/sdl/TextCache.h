// TextCache: the textures of text labels. A label's text is rasterised once, in white (its
// colour and the widget groups' opacity tint it when drawn), and again only when what the
// glyphs look like changes: the text, the pixel size, the line alignment, wrapping or the
// width it wraps at. A steady frame rasterises nothing. Fonts are opened once per pixel size;
// a font that cannot be opened is logged once and text is drawn as nothing.
//
// A label that highlights is broken into lines here (at spaces, as the font library would) so
// that each line's place and bytes are known: the highlighted range becomes pixel rectangles of
// the same texture, measured when the range moves, and drawn again in the highlight colour.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace pb {

class TextLabel;
struct ObjectLife;

class TextCache {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kMaxPixelSize = 512;
    // Textures of labels not drawn for this many frames are freed.
    static constexpr uint64_t kKeepFrames = 300;

    explicit TextCache(SDL_Renderer& renderer, std::string fontPath = kDefaultFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        int pixelSize = 0;
    };
    // The label's text rasterised at `pixelSize`, wrapped at `wrapPixels` when the label
    // wraps; nullptr when there is nothing to draw (empty text, no font).
    const Text* get(const TextLabel& label, int pixelSize, int wrapPixels);
    // Pixel rectangles of the label's texture (rows top-down) that hold its highlighted range;
    // call after get() in the same frame. Empty when nothing is highlighted.
    struct Span {
        int x = 0, y = 0, width = 0, height = 0;
    };
    const std::vector<Span>& highlight(const TextLabel& label);
    // Ends a frame: textures of labels gone or long unseen are freed.
    void endFrame();

    uint64_t rasterisations() const { return rasterisations_; }

private:
    // One laid-out line of a highlighting label: its bytes in the label's text and its place.
    struct Line {
        size_t begin = 0, end = 0;
        int x = 0, y = 0, width = 0;
    };
    struct Entry {
        std::shared_ptr<ObjectLife> life;  // tells a label from a later one at the same address
        uint64_t revision = 0;
        std::string text;
        int lineAlign = 0;
        int pixelSize = 0;
        int wrapPixels = 0;
        Text result;
        uint64_t lastUsed = 0;
        std::vector<Line> lines;  // only for a label that highlights
        int lineHeight = 0;
        size_t spanBegin = 0, spanEnd = 0;
        std::vector<Span> spans;
    };

    TTF_Font* font(int pixelSize);
    void rasterise(const TextLabel& label, Entry& e);
    // Breaks e.text into e.lines and gives the text with a line break at each.
    std::string layOut(TTF_Font* f, Entry& e) const;

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool initialised_ = true;
    bool fontFailed_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<const TextLabel*, Entry> entries_;
    uint64_t frame_ = 1;
    uint64_t rasterisations_ = 0;
};

}  // namespace pb
