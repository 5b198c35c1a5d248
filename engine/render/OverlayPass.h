#pragma once
// Draws what a Painter2D collected over the whole frame, the reference canvas scaled to fit.
#include "engine/render/GlProgram.h"

#include <glm/glm.hpp>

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
    GlProgram program_;
    const FontTexture& font_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
};

} // namespace engine
