#pragma once
// Draws the floating labels: each text laid out in metres, centred on its object, facing the
// camera or turned with its object, blended over the world and fogged like it.
#include "engine/render/GlProgram.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class FontTexture;
class Frustum;
class WorldText;
struct FrameView;

class WorldTextPass {
public:
    WorldTextPass(bool gles, const FontTexture& font);
    ~WorldTextPass();
    WorldTextPass(const WorldTextPass&) = delete;
    WorldTextPass& operator=(const WorldTextPass&) = delete;

    // Labels wholly outside `frustum` are left out before they reach the GL.
    void draw(const FrameView& view, const Frustum& frustum, const std::vector<const WorldText*>& texts);

private:
    struct TextVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    void append(const FrameView& view, const Frustum& frustum, const WorldText& text);

    GlProgram program_;
    const FontTexture& font_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    std::vector<TextVertex> vertices_;
};

} // namespace engine
