#pragma once
// Draws the meshes of one camera's view with the lit shader: ambient light from sky and ground,
// the sun with its shadow, the few lights picked for each mesh, and fog. There is a shader for
// each number of lights, so a mesh that no lamp reaches pays for none.
#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"

#include <glm/glm.hpp>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class InstancedMeshes;
class LightPicker;
class Light;
struct FrameView;
struct RenderStats;

class LitPass {
public:
    static constexpr int kMaxLights = 8; // on one mesh

    explicit LitPass(bool gles) : gles_(gles) {}

    // Starts a view: `shadowDistance` 0 means no shadows; else `shadowMap` is the depth texture
    // that `shadowMatrix` takes world positions into.
    void begin(const FrameView& view, const glm::mat4& shadowMatrix, float shadowDistance, unsigned shadowMap);
    // Draws `batches` (their matrices uploaded to `meshes`); see-through ones blend over what is
    // there and leave the depth as it is.
    void draw(std::span<const DrawList::Batch> batches, const LightPicker& lights, bool seeThrough,
              InstancedMeshes& meshes, RenderStats& stats);

private:
    // The shader for `lights` lights, made the first time it is used, with the view's values set.
    const GlProgram& program(int lights);
    static void setLights(const GlProgram& lit, const std::vector<const Light*>& lights);

    bool gles_;
    std::map<std::pair<int, bool>, GlProgram> programs_; // by lights and shadows
    std::vector<const GlProgram*> ready_;                // have this view's values
    const FrameView* view_ = nullptr;
    glm::mat4 shadowMatrix_{1.0f};
    float shadowDistance_ = 0.0f;
    unsigned shadowMap_ = 0;
};

} // namespace engine
