/*
 * Owns a square depth texture with its framebuffer, and works out the sun's matrix for rendering
 * into such an image. The constructor allocates one texel, so the framebuffer has storage before
 * resize() gives it a real size. fit() touches no GL state, but its size must match the image
 * drawn with its matrix, or the snapping misses the texels.
 */
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowMap::ShadowMap() {
    glGenTextures(1, &texture_);
    glGenFramebuffers(1, &framebuffer_);
    resize(1);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::resize(int size) {
    size = std::max(size, 1);
    // size_ starts at 0, so the constructor's call gets past this. Beyond it the old depths are
    // lost, and the texture and framebuffer stay bound.
    if (size == size_) return;
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE; // depth only
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

glm::mat4 ShadowMap::fit(const glm::vec3& center, float radius, const glm::vec3& sunTravel, int size,
                         float casterReach) {
    const glm::vec3 travel = glm::normalize(sunTravel);
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical sun takes z
    // instead.
    const glm::vec3 up = std::fabs(travel.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // With radius 10 and casterReach 50 the eye stands 60 back and the far plane lies at 70, so
    // the sphere fills depths 50 to 70.
    const float back = radius + casterReach;
    const glm::mat4 view = glm::lookAt(center - travel * back, center, up);
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);

    // Snap the world origin to a texel so the whole grid stays put as the box moves.
    const glm::vec4 origin = projection * view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Clip space is 2 wide. At size 1000 an origin at 0.3003 is texel 150.15; rounding to 150
    // shifts the projection by -0.15 * 0.002 = -0.0003.
    const glm::vec2 texels = glm::vec2(origin) * (static_cast<float>(size) * 0.5f);
    const glm::vec2 shift = (glm::round(texels) - texels) * (2.0f / static_cast<float>(size));
    projection = glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0.0f)) * projection;
    return projection * view;
}

} // namespace engine
