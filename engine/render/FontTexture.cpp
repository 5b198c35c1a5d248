/*
 * Uploads a font atlas once, at construction, as a one-channel mipmapped texture, which bind puts
 * on the texture unit asked for.
 */
#include "engine/render/FontTexture.h"

#include <epoxy/gl.h>

namespace engine {

FontTexture::FontTexture(const FontAtlas& atlas) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The rows are tightly packed bytes; GL's default alignment of 4 would misread widths that are
    // not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An empty atlas becomes a single zero texel, so the texture is still complete and can be
    // sampled.
    const std::uint8_t blank = 0;
    const bool empty = atlas.empty();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, empty ? 1 : atlas.width(), empty ? 1 : atlas.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, empty ? &blank : atlas.pixels().data());
    // Mipmaps keep far labels and small screen texts smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

FontTexture::~FontTexture() { glDeleteTextures(1, &texture_); }

void FontTexture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}

} // namespace engine
