#pragma once
// A depth image of the world seen from the sun, for the sun's shadows.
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

    // The sun's view-projection for a box round the sphere at `center`, reaching `casterReach`
    // metres further towards the sun for tall casters. The box stands on whole texels, so shadow
    // edges keep their place when it moves.
    static glm::mat4 fit(const glm::vec3& center, float radius, const glm::vec3& sunTravel, int size,
                         float casterReach);

private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int size_ = 0;
};

} // namespace engine
