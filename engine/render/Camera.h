#pragma once
// A view of the world. Cameras draw in order of depth, each into its viewport (a fraction of the
// screen, origin bottom left), so a second camera can draw the minimap into a corner. It looks
// along its object's forward axis (+Z) with +X to the right of the screen and +Y up, unless its
// picture is turned in the viewport.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Camera : public Component {
public:
    enum class Clear { Sky, SolidColor, DepthOnly };

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height, metres
    Clear clear = Clear::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;                         // higher draws later, over lower ones
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height in 0..1
    std::uint32_t cullingMask = 0xFFFFFFFFu;    // bit n: draws objects of layer n
    bool shadows = true;
    bool fog = true;          // the scene's fog, where the scene has it
    float detailScale = 1.0f; // of renderers' own draw distances, on top of the quality's
    float pictureTurn = 0.0f; // degrees the picture is turned in its viewport, anticlockwise
    int redrawInterval = 1;   // frames from one drawing of the view to the next; between them
                              // the last picture is shown again

    // World to view space in GL's convention (looking down -Z), and view to clip space.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const { return projectionMatrix(aspect, farClip); }
    glm::mat4 projectionMatrix(float aspect, float farPlane) const; // a nearer slice of the view
    // The world directions that show as right and up on the screen, the picture's turn included.
    glm::vec3 screenRight() const;
    glm::vec3 screenUp() const;
    // Where a world point appears: x and y in 0..1 of the viewport, z its distance in front.
    glm::vec3 worldToViewportPoint(const glm::vec3& world, float aspect) const;
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    ~Camera() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
