#pragma once
// What every pass drawing one camera's view needs: its matrices and axes, the sun, and the
// scene's sky, ambient light and fog.
#include "engine/render/RenderSettings.h"

#include <glm/glm.hpp>

namespace engine {

class GlProgram;

struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 sunDirection{0.0f, 1.0f, 0.0f}; // towards the sun
    glm::vec3 sunColor{0.0f};                 // colour times intensity; black without a sun
    const RenderSettings* settings = nullptr;
    float drawDistance = 0.0f; // metres; nothing further is drawn. 0: as far as the camera sees
    bool fog = true;           // the camera's wish; the scene may have none

    // Sets the fog and camera position uniforms that the world's shaders share.
    void applyFog(const GlProgram& program) const;
    // Where the fog starts and where it is whole. A shorter draw distance pulls both in, in
    // proportion, so that things fade out before they are cut.
    glm::vec2 fogRange() const;
};

glm::vec3 rgb(const Color& color);

} // namespace engine
