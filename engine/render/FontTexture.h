#pragma once
// The font image on the GPU, shared by the screen and the world texts.
#include "engine/render/FontAtlas.h"

namespace engine {

class FontTexture {
public:
    explicit FontTexture(const FontAtlas& atlas);
    ~FontTexture();
    FontTexture(const FontTexture&) = delete;
    FontTexture& operator=(const FontTexture&) = delete;

    void bind(int unit) const;

private:
    unsigned texture_ = 0;
};

} // namespace engine
