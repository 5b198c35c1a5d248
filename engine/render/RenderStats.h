#pragma once
// What the last frame drew, for tests, benchmarks and a debug overlay.
#include <cstddef>

namespace engine {

struct RenderStats {
    int cameras = 0;
    int viewsRedrawn = 0;      // of the cameras drawn only now and then
    std::size_t batches = 0;   // instanced draws of meshes
    std::size_t instances = 0; // renderers drawn, over all cameras
    std::size_t triangles = 0; // in the lit pass, over all cameras
    std::size_t culled = 0;    // renderers outside a camera's view
    std::size_t occluded = 0;  // renderers hidden behind occluders
    std::size_t shadowBatches = 0;
    std::size_t shadowCasters = 0;
    int shadowRedraws = 0; // of the still casters' image
    std::size_t particles = 0;
    int shadowMapSize = 0; // 0: no shadows this frame
    int maxLightsPerDraw = 0;
    float renderScale = 1.0f;
};

} // namespace engine
