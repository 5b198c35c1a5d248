#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameView.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LightPicker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PngFile.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <span>
#include <string>

namespace engine {

namespace {

constexpr int kMaxLights = 8;                     // the lit shader's arrays
constexpr float kShadowStrength = 0.75f;          // ambient light still reaches shadowed ground
constexpr float kShadowCasterReach = 80.0f;       // metres towards the sun that casters may stand
constexpr float kShadowNormalOffset = 0.04f;      // metres along the normal, against shadow acne
constexpr std::uint64_t kMeshCollectPeriod = 120; // frames between freeing the copies of gone meshes

float brightness(const Light& light) {
    return light.intensity * std::max({light.color.r, light.color.g, light.color.b});
}

// The brightest enabled directional light.
const Light* findSun() {
    const Light* sun = nullptr;
    for (const Light* light : RenderRegistry<Light>::items())
        if (light->type == Light::Type::Directional && brightness(*light) > 0.0f &&
            (!sun || brightness(*light) > brightness(*sun)))
            sun = light;
    return sun;
}

glm::ivec4 pixelRect(const glm::vec4& viewport, const glm::ivec2& size) {
    const glm::vec2 s(size);
    const glm::ivec2 low(glm::round(glm::clamp(glm::vec2(viewport.x, viewport.y), 0.0f, 1.0f) * s));
    const glm::ivec2 high(
        glm::round(glm::clamp(glm::vec2(viewport.x + viewport.z, viewport.y + viewport.w), 0.0f, 1.0f) * s));
    return {low, high - low};
}

FrameView makeView(const Camera& camera, float aspect, const RenderSettings& settings, const Light* sun,
                   const QualityLevel& quality) {
    FrameView view;
    view.drawDistance = quality.drawDistance;
    view.fog = camera.fog;
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix(aspect);
    view.viewProjection = view.projection * view.view;
    view.position = camera.transform().position();
    view.right = camera.screenRight();
    view.up = camera.screenUp();
    view.settings = &settings;
    if (sun) {
        view.sunDirection = -sun->transform().forward();
        view.sunColor = rgb(sun->color) * sun->intensity;
    }
    return view;
}

} // namespace

Renderer::Renderer(bool gles)
    : gles_(gles), depth_(shaders::kShadowVertex, shaders::kShadowFragment, gles), font_(FontAtlas::shared()),
      sky_(gles), particles_(gles), texts_(gles, font_), overlayPass_(gles, font_),
      screenCapture_(ServiceRegistry::current().screenCapture()) {
    screenCapture_.setCapturer([this](const std::filesystem::path& file) { return PngFile::write(file, readFrame()); });
}

Renderer::~Renderer() { screenCapture_.setCapturer({}); }

void Renderer::setQualityLevel(int level) { ServiceRegistry::current().quality().setQualityLevel(level); }
int Renderer::qualityLevel() const { return ServiceRegistry::current().quality().qualityLevel(); }

void Renderer::collectRenderers() {
    placed_.clear();
    for (const MeshRenderer* renderer : RenderRegistry<MeshRenderer>::items()) {
        if (!renderer->mesh || !renderer->material) continue;
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        placed_.push_back(
            {renderer, model, renderer->mesh->bounds().transformed(model), renderer->gameObject().layer()});
    }
}

void Renderer::render(const glm::ivec2& size, const RenderSettings& settings) {
    const QualityLevel& quality = ServiceRegistry::current().quality().current();
    stats_ = {};
    stats_.maxLightsPerDraw = quality.maxLightsPerDraw;
    stats_.renderScale = quality.renderScale;
    frame_.resize(size);
    if (quality.shadowMapSize == 0) sunShadow_.reset(); // give the memory back
    const bool scaled = quality.renderScale < 1.0f;
    if (scaled) scaledScene_.resize(glm::max(glm::ivec2(glm::vec2(size) * quality.renderScale), glm::ivec2(1)));
    const CameraTarget target{scaled ? scaledScene_.id() : frame_.id(), scaled ? scaledScene_.size() : frame_.size()};

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.size.x, target.size.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    collectRenderers();
    const std::vector<Camera*> enabledCameras = RenderRegistry<Camera>::items();
    std::vector<const Camera*> cameras(enabledCameras.begin(), enabledCameras.end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const Light* sun = findSun();
    for (const Camera* camera : cameras) {
        renderCamera(*camera, target, settings, sun, quality);
        // A tiled renderer can start on this view while the next one is set up.
        glFlush();
    }
    if (scaled) scaledScene_.blitTo(frame_.id(), frame_.size());

    glBindFramebuffer(GL_FRAMEBUFFER, frame_.id());
    ui_.clear();
    if (Engine::exists()) UiRenderer::paint(ui_);
    overlayPass_.draw(ui_, frame_.size());
    overlayPass_.draw(overlay_, frame_.size());
    overlay_.clear();

    if (++frames_ % kMeshCollectPeriod == 0) meshes_.collect();
}

void Renderer::present(unsigned framebuffer, const glm::ivec2& size) const { frame_.blitTo(framebuffer, size); }

void Renderer::finish() const { glFinish(); }

void Renderer::renderCamera(const Camera& camera, const CameraTarget& target, const RenderSettings& settings,
                            const Light* sun, const QualityLevel& quality) {
    const glm::ivec4 pixels = pixelRect(camera.viewport, target.size);
    if (pixels.z <= 0 || pixels.w <= 0) return;
    ++stats_.cameras;
    const float aspect = static_cast<float>(pixels.z) / static_cast<float>(pixels.w);
    const FrameView view = makeView(camera, aspect, settings, sun, quality);

    glViewport(pixels.x, pixels.y, pixels.z, pixels.w);
    glScissor(pixels.x, pixels.y, pixels.z, pixels.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (camera.clear == Camera::Clear::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const Frustum frustum(view.viewProjection);
    LightPicker lights = pickLights(camera, frustum, sun, quality);
    listVisible(camera, view, frustum, lights, quality);

    glm::mat4 shadowMatrix(1.0f);
    const float shadowDistance = std::min(quality.shadowDistance, camera.farClip);
    const bool shadows = quality.shadowMapSize > 0 && sun && camera.shadows && !camera.orthographic;
    if (shadows) {
        shadowMatrix = drawShadows(camera, view, *sun, quality.shadowMapSize, shadowDistance);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(pixels.x, pixels.y, pixels.z, pixels.w);
        glEnable(GL_SCISSOR_TEST);
    }
    drawMeshes(litProgram(quality.maxLightsPerDraw, shadows), view, lights, shadowMatrix,
               shadows ? shadowDistance : 0.0f, camera.clear == Camera::Clear::Sky);
    drawEffects(camera, view);
    glDisable(GL_SCISSOR_TEST);
}

LightPicker Renderer::pickLights(const Camera& camera, const Frustum& frustum, const Light* sun,
                                 const QualityLevel& quality) const {
    std::vector<const Light*> candidates;
    for (const Light* light : RenderRegistry<Light>::items()) {
        if (light == sun || brightness(*light) <= 0.0f || !camera.seesLayer(light->gameObject().layer())) continue;
        if (light->type == Light::Type::Directional ||
            frustum.intersectsSphere(light->transform().position(), light->range))
            candidates.push_back(light);
    }
    return LightPicker(candidates, std::min(quality.maxLightsPerDraw, kMaxLights));
}

void Renderer::listVisible(const Camera& camera, const FrameView& view, const Frustum& frustum, LightPicker& lights,
                           const QualityLevel& quality) {
    drawList_.clear();
    for (const Placed& p : placed_) {
        if (!camera.seesLayer(p.layer)) continue;
        float reach = quality.drawDistance;
        if (p.renderer->drawDistance > 0.0f)
            reach = std::min(reach, p.renderer->drawDistance * quality.detailScale * camera.detailScale);
        const glm::vec3 nearest = glm::clamp(view.position, p.bounds.min, p.bounds.max);
        if (!frustum.intersects(p.bounds) || glm::distance(nearest, view.position) > reach) {
            ++stats_.culled;
            continue;
        }
        const glm::vec3 offset = p.bounds.center() - view.position;
        drawList_.add(p.renderer->mesh, *p.renderer->material, p.model, lights.pick(p.bounds),
                      glm::dot(offset, offset));
    }
    drawList_.finish();
}

void Renderer::drawEffects(const Camera& camera, const FrameView& view) {
    std::vector<const WorldText*> texts;
    for (const WorldText* text : RenderRegistry<WorldText>::items())
        if (camera.seesLayer(text->gameObject().layer()) && !text->text.empty()) texts.push_back(text);
    texts_.draw(view, texts);
    std::vector<const ParticleEmitter*> emitters;
    for (const ParticleEmitter* emitter : RenderRegistry<ParticleEmitter>::items())
        if (camera.seesLayer(emitter->gameObject().layer()) && !emitter->particles().empty())
            emitters.push_back(emitter);
    stats_.particles += particles_.draw(view, emitters);
}

glm::mat4 Renderer::drawShadows(const Camera& camera, const FrameView& view, const Light& sun, int mapSize,
                                float distance) {
    if (!sunShadow_) sunShadow_ = std::make_unique<SunShadow>();
    casters_.clear();
    for (const Placed& p : placed_)
        if (p.renderer->castShadows && camera.seesLayer(p.layer)) casters_.push_back({p.renderer, &p.model, &p.bounds});
    const SunShadow::Drawn drawn = sunShadow_->update(view.position, sun.transform().forward(), mapSize, distance,
                                                      kShadowCasterReach, casters_, depth_, meshes_);
    stats_.shadowMapSize = sunShadow_->map().size();
    stats_.shadowBatches += drawn.batches;
    stats_.shadowCasters += drawn.casters;
    stats_.shadowRedraws += drawn.stillRedrawn ? 1 : 0;
    return sunShadow_->worldToMap();
}

const GlProgram& Renderer::litProgram(int maxLights, bool shadows) {
    const std::pair key(std::clamp(maxLights, 0, kMaxLights), shadows);
    auto found = litPrograms_.find(key);
    if (found == litPrograms_.end()) {
        const std::string shadowMap = std::string("#define SHADOWS ") + (shadows ? "1" : "0") + "\n";
        const std::string budget = shadowMap + "#define MAX_LIGHTS " + std::to_string(key.first) + "\n";
        found =
            litPrograms_.try_emplace(key, shadowMap + shaders::kLitVertex, budget + shaders::kLitFragment, gles_).first;
    }
    return found->second;
}

void Renderer::setLights(const GlProgram& lit, const std::vector<const Light*>& lights) const {
    glm::vec4 positions[kMaxLights], colors[kMaxLights], directions[kMaxLights];
    const int count = std::min(static_cast<int>(lights.size()), kMaxLights);
    for (int i = 0; i < count; ++i) {
        const Light& light = *lights[static_cast<std::size_t>(i)];
        const float kind = light.type == Light::Type::Directional ? 0.0f
                           : light.type == Light::Type::Point     ? 1.0f
                                                                  : 2.0f;
        positions[i] = glm::vec4(light.transform().position(), std::max(light.range, 1e-3f));
        colors[i] = glm::vec4(rgb(light.color) * light.intensity, kind);
        directions[i] = glm::vec4(light.transform().forward(), std::cos(light.spotAngle * 0.5f * math::kDeg2Rad));
    }
    lit.set("uLightCount", count);
    lit.setArray("uLightPosition", positions, count);
    lit.setArray("uLightColor", colors, count);
    lit.setArray("uLightDirection", directions, count);
}

void Renderer::drawMeshes(const GlProgram& lit, const FrameView& view, const LightPicker& lights,
                          const glm::mat4& shadowMatrix, float shadowDistance, bool sky) {
    lit.use();
    lit.set("uViewProjection", view.viewProjection);
    lit.set("uSunDirection", view.sunDirection);
    lit.set("uSunColor", view.sunColor);
    lit.set("uAmbientSky", rgb(view.settings->ambientSky));
    lit.set("uAmbientGround", rgb(view.settings->ambientGround));
    view.applyFog(lit);
    if (shadowDistance > 0.0f) {
        lit.set("uShadowMatrix", shadowMatrix);
        lit.set("uShadowNormalOffset", kShadowNormalOffset);
        lit.set("uShadowStrength", kShadowStrength);
        lit.set("uShadowDistance", shadowDistance);
        lit.set("uShadowMap", 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, sunShadow_->map().texture());
    }

    meshes_.upload(drawList_.matrices());
    const std::span<const DrawList::Batch> batches(drawList_.batches());
    const auto solid = static_cast<std::size_t>(
        std::find_if(batches.begin(), batches.end(), [](const DrawList::Batch& batch) { return batch.transparent; }) -
        batches.begin());
    drawBatches(lit, lights, batches.first(solid), false);
    // The sky fills what the solid meshes left at the far depth, so no pixel is shaded for both.
    if (sky) sky_.draw(view);
    if (solid < batches.size()) {
        lit.use();
        drawBatches(lit, lights, batches.subspan(solid), true);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    stats_.batches += drawList_.batches().size();
    stats_.instances += drawList_.instanceCount();
}

void Renderer::drawBatches(const GlProgram& lit, const LightPicker& lights, std::span<const DrawList::Batch> batches,
                           bool seeThrough) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Mirroring Z into GL's eye space turns outward faces clockwise on screen.
    glFrontFace(GL_CW);
    if (seeThrough) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    std::size_t lightSet = lights.sets().size(); // none set yet
    for (const DrawList::Batch& batch : batches) {
        if (batch.lightSet != lightSet) setLights(lit, lights.sets()[lightSet = batch.lightSet]);
        const Color& c = batch.material->color;
        lit.set("uBaseColor", glm::vec4(c.r, c.g, c.b, c.a));
        lit.set("uEmission", rgb(batch.material->emission));
        meshes_.draw(batch.mesh, batch.first, batch.count);
        stats_.triangles += batch.mesh->triangleCount() * batch.count;
    }
}

} // namespace engine
