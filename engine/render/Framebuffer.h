#pragma once
// An image to draw into off screen, colour and depth: a frame that captures read, or the 3D view
// before it goes into the frame.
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
    void blitTo(unsigned target, const glm::ivec2& targetSize) const { blitTo(target, {0, 0, targetSize}); }
    // The same into the part of `target` at x, y of width z and height w.
    void blitTo(unsigned target, const glm::ivec4& rect) const;
    PixelImage read() const { return read(framebuffer_, size_); }
    // What framebuffer `id` (0: the window's back buffer) holds, top row first.
    static PixelImage read(unsigned id, const glm::ivec2& size);

private:
    void release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    glm::ivec2 size_{0};
};

} // namespace engine
