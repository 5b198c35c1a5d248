#pragma once
// The sun's shadow: a depth image of the world seen from the sun, over the part of the view
// near the camera.
#include <glm/glm.hpp>

namespace engine {

class ShadowMap {
public:
    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void resize(int size);
    int size() const { return size_; }
    unsigned framebuffer() const { return framebuffer_; }
    unsigned texture() const { return texture_; }

    // The sun's view-projection for the slice of a camera's view that `inverseViewProjection`
    // spans, reaching `casterReach` metres further towards the sun for tall casters. The box
    // moves in whole texels, so shadow edges do not crawl as the camera moves.
    static glm::mat4 fit(const glm::mat4& inverseViewProjection, const glm::vec3& sunTravel, int size,
                         float casterReach);

private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int size_ = 0;
};

} // namespace engine
