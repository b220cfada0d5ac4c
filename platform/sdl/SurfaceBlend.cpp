/*
 * Copies a rectangle of 32-bit pixels row by row onto a surface, multiplying the channels by a
 * tint and mixing them with what lies beneath by the tinted alpha. A row that needs neither is
 * copied as bytes. Otherwise SSE2 takes four pixels at a time and the scalar routine takes the
 * rest, or the whole row where SSE2 is not compiled in. Both paths must round alike, or the last
 * pixels of a row would differ from their neighbours.
 */
#include "platform/sdl/SurfaceBlend.h"

#include <SDL2/SDL.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pb {

namespace {

// x / 255, rounded, for x up to 65 280.
constexpr uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// One pixel (bytes B, G, R, A), as the four-pixel path computes it.
uint32_t onePixel(uint32_t s, uint32_t d, const uint32_t mod[4], bool tinted, bool blend) {
    uint32_t c[4], out = 0;
    for (int i = 0; i < 4; ++i) {
        c[i] = s >> (8 * i) & 0xff;
        if (tinted) c[i] = div255(c[i] * mod[i]);
    }
    // A second pass, because c[3] must already be tinted when it weighs the other channels.
    for (int i = 0; i < 4; ++i) {
        // Source 200 at alpha 128 over 100: 200*128 + 100*127 = 38300, which div255 turns into
        // 150.
        const uint32_t v = blend ? div255(c[i] * c[3] + (d >> (8 * i) & 0xff) * (255 - c[3])) : c[i];
        out |= v << (8 * i);
    }
    return out;
}

#if defined(__SSE2__)
__m128i div255(__m128i x) {
    // Unsigned 16-bit lanes suffice: the largest input is 255*255 = 65025, and 65025 + 128 + 254 =
    // 65407 still fits.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels spread over eight 16-bit lanes: tinted, then over the two under them.
__m128i twoPixels(__m128i s, __m128i d, __m128i mod, bool tinted, bool blend) {
    if (tinted) s = div255(_mm_mullo_epi16(s, mod));
    if (!blend) return s;
    // Lanes 3 and 7 hold the two alphas; each is spread over the four lanes of its own pixel.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, rest)));
}
#endif

}  // namespace

void blendInto(SDL_Surface& to, int x, int y, const uint32_t* from, int fromPitch, int w, int h, Tint tint,
               bool blend) {
    const bool tinted = !tint.none();
    const uint32_t mod[4] = {tint.b, tint.g, tint.r, tint.a};
    for (int row = 0; row < h; ++row) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(from) +
                                                              size_t(row) * size_t(fromPitch));
        uint32_t* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to.pixels) + size_t(y + row) * size_t(to.pitch)) + x;
        if (!tinted && !blend) {
            std::memcpy(d, s, size_t(w) * 4);
            continue;
        }
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i m = _mm_setr_epi16(short(mod[0]), short(mod[1]), short(mod[2]), short(mod[3]), short(mod[0]),
                                         short(mod[1]), short(mod[2]), short(mod[3]));
        const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
        for (; i + 4 <= w; i += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            // An untinted row that gets here does blend, as the plain copy above took the others.
            // So opaque pixels can be stored as they are and clear ones can leave the surface
            // untouched.
            if (!tinted) {
                // Pictures are mostly wholly opaque or wholly clear.
                const __m128i alpha = _mm_and_si128(sp, alphaBits);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xffff) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
                    continue;
                }
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
            }
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i lo = twoPixels(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), m, tinted, blend);
            const __m128i hi = twoPixels(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), m, tinted, blend);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
        }
#endif
        // With w = 10, the SSE2 loop does 8 pixels and this one the last 2.
        for (; i < w; ++i) d[i] = onePixel(s[i], d[i], mod, tinted, blend);
    }
}

}  // namespace pb
