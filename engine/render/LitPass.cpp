/*
 * Draws batches with a lit shader variant chosen by light count and by whether there are shadows.
 * begin stores the view's values and must come before draw, which asks program for the variant
 * each batch needs. Variants are kept across views, while their per-view uniforms are set once per
 * view, on first use. Lights are sent again when the light set changes, and material colours for
 * each batch.
 */
#include "engine/render/LitPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/FrameView.h"
#include "engine/render/InstancedMeshes.h"
#include "engine/render/Light.h"
#include "engine/render/LightPicker.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <string>

namespace engine {

namespace {
constexpr float kShadowStrength = 0.75f;     // ambient light still reaches shadowed ground
constexpr float kShadowNormalOffset = 0.04f; // metres along the normal, against shadow acne
} // namespace

void LitPass::begin(const FrameView& view, const glm::mat4& shadowMatrix, float shadowDistance, unsigned shadowMap) {
    // Only the address is kept, so the view must outlive the draws that follow.
    view_ = &view;
    shadowMatrix_ = shadowMatrix;
    shadowDistance_ = shadowDistance;
    shadowMap_ = shadowMap;
    // Forgetting which variants are ready makes each one take the new view's values at its next
    // use.
    ready_.clear();
}

const GlProgram& LitPass::program(int lights) {
    const bool shadows = shadowDistance_ > 0.0f;
    // Clamped to the same limit as setLights, so the LIGHTS define and the number of lights sent
    // agree.
    const std::pair key(std::clamp(lights, 0, kMaxLights), shadows);
    auto found = programs_.find(key);
    if (found == programs_.end()) {
        const std::string defines = std::string("#define SHADOWS ") + (shadows ? "1" : "0") + "\n#define LIGHTS " +
                                    std::to_string(key.first) + "\n";
        // GlProgram cannot be copied, so it is built in place. Map entries do not move when others
        // are added, which keeps the pointers in ready_ good.
        found = programs_.try_emplace(key, defines + shaders::kLitVertex, defines + shaders::kLitFragment, gles_).first;
    }
    const GlProgram& lit = found->second;
    // A variant that is already set up is returned without being made current; draw does that when
    // it switches.
    if (std::find(ready_.begin(), ready_.end(), &lit) != ready_.end()) return lit;
    ready_.push_back(&lit);
    lit.use();
    lit.set("uViewProjection", view_->viewProjection);
    lit.set("uSunDirection", view_->sunDirection);
    lit.set("uSunColor", view_->sunColor);
    lit.set("uAmbientSky", rgb(view_->settings->ambientSky));
    lit.set("uAmbientGround", rgb(view_->settings->ambientGround));
    view_->applyFog(lit);
    if (shadows) {
        lit.set("uShadowMatrix", shadowMatrix_);
        lit.set("uShadowNormalOffset", kShadowNormalOffset);
        lit.set("uShadowStrength", kShadowStrength);
        lit.set("uShadowDistance", shadowDistance_);
        // The sampler takes the unit number, which must match GL_TEXTURE1 below.
        lit.set("uShadowMap", 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
    }
    return lit;
}

// Packs each light into three vec4s, using the w parts for inverse squared range, kind (0
// directional, 1 point, 2 spot) and cosine of half the cone. Range 10 gives 0.01, and a 30 degree
// cone gives cos 15, about 0.966. The program must be in use.
void LitPass::setLights(const GlProgram& lit, const std::vector<const Light*>& lights) {
    glm::vec4 positions[kMaxLights], colors[kMaxLights], directions[kMaxLights];
    const int count = std::min(static_cast<int>(lights.size()), kMaxLights);
    for (int i = 0; i < count; ++i) {
        const Light& light = *lights[static_cast<std::size_t>(i)];
        const float kind = light.type == Light::Type::Directional ? 0.0f
                           : light.type == Light::Type::Point     ? 1.0f
                                                                  : 2.0f;
        const float range = std::max(light.range, 1e-3f);
        positions[i] = glm::vec4(light.transform().position(), 1.0f / (range * range));
        colors[i] = glm::vec4(rgb(light.color) * light.intensity, kind);
        directions[i] = glm::vec4(light.transform().forward(), std::cos(light.spotAngle * 0.5f * math::kDeg2Rad));
    }
    lit.setArray("uLightPosition", positions, count);
    lit.setArray("uLightColor", colors, count);
    lit.setArray("uLightDirection", directions, count);
}

void LitPass::draw(std::span<const DrawList::Batch> batches, const LightPicker& lights, bool seeThrough,
                   InstancedMeshes& meshes, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Mirroring Z into GL's eye space turns outward faces clockwise on screen.
    glFrontFace(GL_CW);
    if (seeThrough) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    const GlProgram* lit = nullptr;
    // One past the last index matches no batch, so the first one always sends its lights.
    std::size_t lightSet = lights.sets().size(); // none set yet
    for (const DrawList::Batch& batch : batches) {
        const std::vector<const Light*>& set = lights.sets()[batch.lightSet];
        const GlProgram& wanted = program(static_cast<int>(set.size()));
        if (&wanted != lit) wanted.use();
        // Different sets of the same size share a shader, so comparing programs alone would leave
        // the old lights in place.
        if (&wanted != lit || batch.lightSet != lightSet) setLights(wanted, set);
        lit = &wanted;
        lightSet = batch.lightSet;
        const Color& c = batch.material->color;
        lit->set("uBaseColor", glm::vec4(c.r, c.g, c.b, c.a));
        lit->set("uEmission", rgb(batch.material->emission));
        meshes.draw(batch.mesh, batch.first, batch.count);
        stats.triangles += batch.mesh->triangleCount() * batch.count;
    }
}

} // namespace engine
