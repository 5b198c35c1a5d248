/*
 * Packs the printable Latin-1 characters of a regular and a bold font file into one square image
 * and looks up their quads. bake() finds the first side that holds both styles, then turns the
 * packer's boxes into glyph tables and reads the line metrics. shared() bakes on its first call,
 * and glyph() reads the tables by style and codepoint.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/Log.h"

#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr int kPadding = 4; // keeps neighbours apart in the smaller mipmap levels

// A file that cannot be opened gives an empty vector, which bake() takes as failure.
std::vector<unsigned char> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Latin-1 without the control characters between the two printable runs.
struct Run {
    int first;
    int count;
};
// Codes 32 to 126 and 160 to 255. glyph() tests for the same limits, so the two must change
// together.
constexpr Run kRuns[] = {{32, 95}, {160, 96}};

} // namespace

const FontAtlas& FontAtlas::shared() {
    // A failed bake is kept too: later calls return the same empty atlas without trying again.
    static const FontAtlas atlas = [] {
        FontAtlas baked;
        const std::filesystem::path folder(kFontFolder);
        if (!baked.bake(folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf"))
            Log::error(std::string("font: cannot bake DejaVu Sans from ") + kFontFolder + ", texts will not show");
        return baked;
    }();
    return atlas;
}

bool FontAtlas::bake(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    const std::vector<unsigned char> files[2] = {readFile(regular), readFile(bold)};
    if (files[0].empty() || files[1].empty()) return false;

    std::vector<stbtt_packedchar> packed[2][2]; // style, run
    // Each try doubles the side and starts with a blank image and a new packer, since a failed one
    // may have placed some glyphs. Members are written only once both styles fit, so failing here
    // leaves the atlas as it was.
    for (int side = 512;; side *= 2) {
        if (side > 4096) return false;
        std::vector<std::uint8_t> image(static_cast<std::size_t>(side * side));
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, image.data(), side, side, 0, kPadding, nullptr)) return false;
        bool fits = true;
        for (int style = 0; style < 2 && fits; ++style) {
            stbtt_pack_range ranges[2];
            for (int run = 0; run < 2; ++run) {
                packed[style][run].assign(static_cast<std::size_t>(kRuns[run].count), {});
                ranges[run] = {kBakeSize, kRuns[run].first, nullptr, kRuns[run].count, packed[style][run].data(), 0, 0};
            }
            fits = stbtt_PackFontRanges(&context, files[style].data(), 0, ranges, 2) != 0;
        }
        stbtt_PackEnd(&context);
        if (!fits) continue;
        pixels_ = std::move(image);
        width_ = height_ = side;
        break;
    }

    const glm::vec2 texel(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    for (int style = 0; style < 2; ++style) {
        glyphs_[style].assign(kLast - kFirst + 1, Glyph{});
        for (int run = 0; run < 2; ++run) {
            for (int i = 0; i < kRuns[run].count; ++i) {
                const stbtt_packedchar& c = packed[style][run][static_cast<std::size_t>(i)];
                Glyph& g = glyphs_[style][static_cast<std::size_t>(kRuns[run].first + i) - kFirst];
                // The packer's y runs down and the quad's runs up, so the bottom edge, yoff2,
                // becomes the minimum and uvMin takes y1 to match.
                g.min = {c.xoff, -c.yoff2};
                g.max = {c.xoff2, -c.yoff};
                g.uvMin = glm::vec2(c.x0, c.y1) * texel;
                g.uvMax = glm::vec2(c.x1, c.y0) * texel;
                g.advance = c.xadvance;
            }
        }
    }

    stbtt_fontinfo info;
    stbtt_InitFont(&info, files[0].data(), 0);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    ascent_ = static_cast<float>(ascent) * scale;
    // The descent is negative below the baseline, so subtracting it adds to the height.
    lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
    return true;
}

const FontAtlas::Glyph& FontAtlas::glyph(Style style, char32_t codepoint) const {
    static const Glyph none;
    const auto& table = glyphs_[style == Style::Bold ? 1 : 0];
    if (table.empty()) return none;
    // Codes 127 to 159 have only blank entries in the table, so they go to '?' (63, index 31) as
    // well; 233 is known and reads index 201.
    const bool known = codepoint >= kFirst && codepoint <= kLast && (codepoint < 127 || codepoint >= 160);
    return table[(known ? codepoint : U'?') - kFirst];
}

} // namespace engine
