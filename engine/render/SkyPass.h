#pragma once
// Fills what is left of a camera's viewport with the sky (drawn after the solid meshes, where the
// depth is still the far one): a gradient from the horizon up to the zenith and down to the
// ground colour, with the sun's disc and glow.
#include "engine/render/GlProgram.h"

namespace engine {

struct FrameView;

class SkyPass {
public:
    explicit SkyPass(bool gles);
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void draw(const FrameView& view) const;

private:
    GlProgram program_;
    unsigned vao_ = 0;
};

} // namespace engine
