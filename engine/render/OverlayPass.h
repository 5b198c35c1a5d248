#pragma once
// Draws what a Painter2D collected over the whole frame, the reference canvas scaled to fit: in
// the painter's order, each run of one kind of shape with that kind's program.
#include "engine/render/GlProgram.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {

class FontTexture;
class Painter2D;

class OverlayPass {
public:
    OverlayPass(bool gles, const FontTexture& font);
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    void draw(const Painter2D& painter, const glm::ivec2& frameSize);

private:
    static constexpr std::size_t kKinds = 3; // Painter2D::Kind

    std::array<GlProgram, kKinds> programs_;
    const FontTexture& font_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
};

} // namespace engine
