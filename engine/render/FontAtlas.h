#pragma once
// The game's font, DejaVu Sans regular and bold, baked into one greyscale image for the screen
// and world texts. Covers Latin-1; other characters show as '?'.
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class FontAtlas {
public:
    enum class Style { Regular, Bold };
    // A character's quad: corners relative to the pen on the baseline (y up) at the baked size,
    // and where it is in the image.
    struct Glyph {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        float advance = 0.0f;
    };
    static constexpr float kBakeSize = 48.0f; // pixels from the lowest descender to the highest ascender

    // Baked from the system's DejaVu fonts on first use; empty (texts draw nothing) if they are missing.
    static const FontAtlas& shared();

    bool bake(const std::filesystem::path& regular, const std::filesystem::path& bold);
    bool empty() const { return pixels_.empty(); }
    const Glyph& glyph(Style style, char32_t codepoint) const;
    float ascent() const { return ascent_; } // at the baked size
    float lineHeight() const { return lineHeight_; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; } // row 0 at the top

private:
    static constexpr char32_t kFirst = 32;
    static constexpr char32_t kLast = 255;

    std::vector<Glyph> glyphs_[2]; // by style, then codepoint - kFirst
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

} // namespace engine
