#pragma once
// An image to draw into off screen, colour and depth: the frame the screen and captures show,
// and the smaller 3D view of the low quality level.
#include "engine/render/PixelImage.h"

#include <glm/glm.hpp>

namespace engine {

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Makes (or remakes) the buffers when the size changes.
    void resize(const glm::ivec2& size);
    unsigned id() const { return framebuffer_; }
    const glm::ivec2& size() const { return size_; }
    // Copies all of it into `target` (0: the window), stretching with linear filtering.
    void blitTo(unsigned target, const glm::ivec2& targetSize) const;
    PixelImage read() const;

private:
    void release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    glm::ivec2 size_{0};
};

} // namespace engine
