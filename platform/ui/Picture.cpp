#include "platform/ui/Picture.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/log/Log.h"

namespace pb {

namespace {

// The root element of an SVG sits near the top; comments and a doctype may come first.
constexpr size_t kSvgScanLimit = 64 * 1024;
constexpr size_t kFirstRead = 4096;
// Larger sizes are taken for mistakes rather than pictures.
constexpr double kMaxPixels = 1 << 20;

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The value of attribute `name` inside one start tag, or nothing.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (!startsWord || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i];
        const size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(i + 1, end - i - 1));
    }
    return std::nullopt;
}

// A length in pixels: a plain number or one ending in "px". Percentages and physical units
// give nothing, since they say nothing about the picture's own pixels.
std::optional<double> pixels(const std::optional<std::string>& v) {
    if (!v) return std::nullopt;
    const char* s = v->c_str();
    char* end = nullptr;
    const double d = std::strtod(s, &end);
    if (end == s || !(d > 0) || d > kMaxPixels) return std::nullopt;
    std::string_view rest(end);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    if (!rest.empty() && rest != "px") return std::nullopt;
    return d;
}

enum class SvgScan { Found, NotSvg, CutShort };

// `text` is the start of the file; `whole` when nothing more of it would be scanned.
SvgScan readSvgSize(std::string_view text, bool whole, Picture& out) {
    const SvgScan ranOut = whole ? SvgScan::NotSvg : SvgScan::CutShort;
    // The first element must be <svg>; declarations, comments and a doctype may precede it.
    size_t at = 0;
    for (;;) {
        at = text.find('<', at);
        if (at == std::string_view::npos) return ranOut;
        const std::string_view rest = text.substr(at);
        const bool comment = rest.starts_with("<!--");
        if (!comment && !rest.starts_with("<?") && !rest.starts_with("<!")) break;
        at = text.find(comment ? "-->" : ">", at);
        if (at == std::string_view::npos) return ranOut;
    }
    if (at + 5 > text.size() && !whole) return SvgScan::CutShort;
    const char next = at + 4 < text.size() ? text[at + 4] : '\0';
    if (!text.substr(at).starts_with("<svg") ||
        !(std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/'))
        return SvgScan::NotSvg;
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos && !whole) return SvgScan::CutShort;
    const std::string_view tag = text.substr(at, close == std::string_view::npos ? text.size() - at : close - at);
    auto w = pixels(attribute(tag, "width"));
    auto h = pixels(attribute(tag, "height"));
    if (!w || !h) {
        if (auto box = attribute(tag, "viewBox")) {
            for (char& c : *box)
                if (c == ',') c = ' ';
            double v[4];
            const char* p = box->c_str();
            int n = 0;
            for (char* end = nullptr; n < 4; ++n, p = end) {
                v[n] = std::strtod(p, &end);
                if (end == p) break;
            }
            if (n == 4 && v[2] > 0 && v[3] > 0 && v[2] <= kMaxPixels && v[3] <= kMaxPixels) {
                // Keep the stated dimension and derive the other from the box's proportions.
                if (w) {
                    h = *w * v[3] / v[2];
                } else if (h) {
                    w = *h * v[2] / v[3];
                } else {
                    w = v[2];
                    h = v[3];
                }
            }
        }
    }
    if (w && h && *w <= kMaxPixels && *h <= kMaxPixels) {
        out.width = static_cast<int>(std::lround(*w));
        out.height = static_cast<int>(std::lround(*h));
    }
    return SvgScan::Found;
}

}  // namespace

std::shared_ptr<Picture> readPictureFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("picture {}: cannot open the file", path.string());
        return nullptr;
    }
    // A picture's size is in its first bytes: most files need one small read.
    std::string head(kFirstRead, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));

    auto pic = std::make_shared<Picture>();
    pic->path = path.string();
    static constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    if (head.size() >= 8 && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes)) {
        // The image header is always the first chunk: length, "IHDR", width, height.
        if (head.size() < 24 || head.compare(12, 4, "IHDR") != 0) {
            log::error("picture {}: PNG file without an image header", path.string());
            return nullptr;
        }
        pic->width = static_cast<int>(bigEndian32(bytes + 16));
        pic->height = static_cast<int>(bigEndian32(bytes + 20));
        if (pic->width <= 0 || pic->height <= 0) {
            log::error("picture {}: PNG image header gives an empty or oversized picture", path.string());
            return nullptr;
        }
        return pic;
    }
    SvgScan scan = readSvgSize(head, head.size() < kFirstRead, *pic);
    if (scan == SvgScan::CutShort) {
        const size_t had = head.size();
        head.resize(kSvgScanLimit);
        in.read(head.data() + had, static_cast<std::streamsize>(head.size() - had));
        head.resize(had + static_cast<size_t>(in.gcount()));
        scan = readSvgSize(head, true, *pic);
    }
    if (scan == SvgScan::Found) return pic;
    log::error("picture {}: neither a PNG nor an SVG file", path.string());
    return nullptr;
}

}  // namespace pb
