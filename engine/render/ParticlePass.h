#pragma once
// Draws the particles of the emitters in view as soft round quads facing the camera, furthest
// first, blended over the world.
#include "engine/render/GlProgram.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class ParticleEmitter;
struct FrameView;

class ParticlePass {
public:
    explicit ParticlePass(bool gles);
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Returns how many particles it drew.
    std::size_t draw(const FrameView& view, const std::vector<const ParticleEmitter*>& emitters);

private:
    struct Instance {
        glm::vec4 centerSize;
        glm::vec4 color;
    };

    GlProgram program_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    std::vector<std::pair<float, Instance>> sorted_;
    std::vector<Instance> instances_;
};

} // namespace engine
