/*
 * Owns a colour and a depth renderbuffer joined in one framebuffer, which can be copied into
 * another framebuffer or read back as pixels. resize has to run before there is anything to draw
 * into, and it replaces all three GL objects together. Each of these operations leaves its own
 * framebuffer bindings behind, so callers bind what they need afterwards.
 */
#include "engine/render/Framebuffer.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace engine {

Framebuffer::~Framebuffer() { release(); }

// GL ignores the name 0, so this also works before the first resize or twice in a row.
void Framebuffer::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

void Framebuffer::resize(const glm::ivec2& size) {
    if (size == size_ && framebuffer_) return;
    release();
    // A zero-sized attachment would make the framebuffer incomplete, so each side is at least 1.
    size_ = glm::max(size, glm::ivec2(1));
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void Framebuffer::blitTo(unsigned target, const glm::ivec4& rect) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // A blit is clipped by the scissor box, which would cut the copy; the test stays off
    // afterwards.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, size_.x, size_.y, rect.x, rect.y, rect.x + rect.z, rect.y + rect.w, GL_COLOR_BUFFER_BIT,
                      size_ == glm::ivec2(rect.z, rect.w) ? GL_NEAREST : GL_LINEAR);
}

PixelImage Framebuffer::read(unsigned id, const glm::ivec2& size) {
    if (size.x <= 0 || size.y <= 0) return {};
    PixelImage image{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x * size.y * 4))};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL counts rows from the bottom; pictures from the top.
    const auto row = static_cast<std::ptrdiff_t>(size.x * 4);
    // Swaps rows from both ends inwards: with 5 rows, 0 and 4, then 1 and 3, while row 2 stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(image.rgba.begin() + y * row, image.rgba.begin() + (y + 1) * row,
                         image.rgba.begin() + (size.y - 1 - y) * row);
    return image;
}

} // namespace engine
