#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/RenderRegistry.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
glm::vec2 cosineAndSine(float degrees) {
    return {std::cos(degrees * math::kDeg2Rad), std::sin(degrees * math::kDeg2Rad)};
}
} // namespace

glm::mat4 Camera::viewMatrix() const {
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The world is left-handed (+Z forward); GL's eye space looks down -Z, so mirror Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect, float farPlane) const {
    const float h = orthographicSize;
    const glm::mat4 straight = orthographic
                                   ? glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farPlane)
                                   : glm::perspective(fieldOfView * math::kDeg2Rad, aspect, nearClip, farPlane);
    if (pictureTurn == 0.0f) return straight;
    // Turned about the viewport's centre in its true proportions, so a wide viewport turns
    // without stretching: into square units, round, and back.
    const glm::vec2 cs = cosineAndSine(pictureTurn);
    glm::mat4 turn(1.0f);
    turn[0][0] = cs.x;
    turn[1][0] = -cs.y / aspect;
    turn[0][1] = cs.y * aspect;
    turn[1][1] = cs.x;
    return turn * straight;
}

glm::vec3 Camera::screenRight() const {
    const glm::vec2 cs = cosineAndSine(pictureTurn);
    return cs.x * transform().right() - cs.y * transform().up();
}

glm::vec3 Camera::screenUp() const {
    const glm::vec2 cs = cosineAndSine(pictureTurn);
    return cs.y * transform().right() + cs.x * transform().up();
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world, float aspect) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(aspect) * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {ndc * 0.5f + 0.5f, -view.z};
}

// Also on destruction, in case an object goes without being disabled first.
Camera::~Camera() { RenderRegistry<Camera>::remove(*this); }
void Camera::onEnable() { RenderRegistry<Camera>::add(*this); }
void Camera::onDisable() { RenderRegistry<Camera>::remove(*this); }

} // namespace engine
