/*
 * Turns the registered cameras, meshes, lights, labels and particles into one frame. draw() runs
 * it: it chooses the framebuffer for the 3D view, gathers the meshes once into placed_, sends the
 * cameras through renderCamera() to drawView(), then copies the view to the output and puts the
 * interface on top. Inside a view the order matters: occluders are mapped before the visible
 * meshes are listed, and the shadow map is brought up to date before the lit pass samples it.
 * drawList_, occluders_ and casters_ are scratch lists refilled by the views that need them, so
 * one view must be finished before the next begins.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameView.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LightPicker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Occluder.h"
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
#include <epoxy/gl.h>
#include <span>

namespace engine {

namespace {

constexpr float kShadowCasterReach = 80.0f;       // metres towards the sun that casters may stand
constexpr std::uint64_t kMeshCollectPeriod = 120; // frames between freeing the copies of gone meshes
constexpr unsigned kWindowFramebuffer = 0;

// The strongest channel counts, so a pure blue light ranks with a white one of equal intensity:
// (0.2, 0.5, 1.0) at intensity 2 gives 2. At zero or below, findSun() and pickLights() leave the
// light out.
float brightness(const Light& light) {
    return light.intensity * std::max({light.color.r, light.color.g, light.color.b});
}

// The brightest enabled directional light.
const Light* findSun() {
    // Stays null when no directional light shines. The strict comparison below keeps the first of
    // two equally bright ones.
    const Light* sun = nullptr;
    for (const Light* light : RenderRegistry<Light>::items())
        if (light->type == Light::Type::Directional && brightness(*light) > 0.0f &&
            (!sun || brightness(*light) > brightness(*sun)))
            sun = light;
    return sun;
}

// Turns a viewport in fractions of the target into whole pixels (x, y, width, height). Both edges
// are rounded, not the corner and the size, so neighbours share an edge: thirds of 100 pixels meet
// at 33 and 67 and get widths 33, 34 and 33, where rounded widths would leave a gap. A viewport
// wholly outside 0 to 1 comes out with no area.
glm::ivec4 pixelRect(const glm::vec4& viewport, const glm::ivec2& size) {
    const glm::vec2 s(size);
    const glm::ivec2 low(glm::round(glm::clamp(glm::vec2(viewport.x, viewport.y), 0.0f, 1.0f) * s));
    const glm::ivec2 high(
        glm::round(glm::clamp(glm::vec2(viewport.x + viewport.z, viewport.y + viewport.w), 0.0f, 1.0f) * s));
    return {low, high - low};
}

// With no sun, the view keeps FrameView's own defaults for the sun's direction and colour.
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
    // Only the address is kept, so the settings must outlive the view.
    view.settings = &settings;
    if (sun) {
        // Negated because the shaders want the direction towards the sun, while forward() is the
        // way it shines.
        view.sunDirection = -sun->transform().forward();
        view.sunColor = rgb(sun->color) * sun->intensity;
    }
    return view;
}

} // namespace

// font_ is declared before texts_ and overlayPass_ in the class, so it is built before they are
// given it; keep that order. The capturer holds `this`, which ties it to the renderer's lifetime.
Renderer::Renderer(bool gles)
    : litPass_(gles), depth_(shaders::kShadowVertex, shaders::kShadowFragment, gles),
      depthCopy_(shaders::kDepthCopyVertex, shaders::kDepthCopyFragment, gles), font_(FontAtlas::shared()), sky_(gles),
      particles_(gles), texts_(gles, font_), overlayPass_(gles, font_),
      screenCapture_(ServiceRegistry::current().screenCapture()) {
    screenCapture_.setCapturer([this](const std::filesystem::path& file) { return PngFile::write(file, readFrame()); });
}

// Takes back the capturer that points at this object, so a later capture writes nothing instead of
// reaching a destroyed renderer.
Renderer::~Renderer() { screenCapture_.setCapturer({}); }

void Renderer::setQualityLevel(int level) { ServiceRegistry::current().quality().setQualityLevel(level); }
int Renderer::qualityLevel() const { return ServiceRegistry::current().quality().qualityLevel(); }

// Works out world matrices and boxes once a frame for all cameras and the shadow pass to share.
// Dropping renderers without mesh or material here is what lets listVisible() use both unchecked.
// drawShadows() hands out pointers into placed_, so the list must not change while views are
// drawn.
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
    frame_.resize(size);
    draw(size, settings, frame_.id());
    drewWindow_ = false;
}

void Renderer::renderToWindow(const glm::ivec2& size, const RenderSettings& settings) {
    draw(size, settings, kWindowFramebuffer);
    // The frame goes on screen only at the next one's start: sent now, it is drawn while that one
    // is simulated.
    glFlush();
    // From here readFrame() reads the window. It needs the size kept too, as framebuffer 0 has no
    // Framebuffer object to ask.
    drewWindow_ = true;
    windowSize_ = size;
}

void Renderer::draw(const glm::ivec2& size, const RenderSettings& settings, unsigned output) {
    const QualityLevel& quality = ServiceRegistry::current().quality().current();
    // Zeroed once a frame; the views then add to the counts, so they are sums over the cameras.
    stats_ = {};
    stats_.maxLightsPerDraw = quality.maxLightsPerDraw;
    stats_.renderScale = quality.renderScale;
    if (quality.shadowMapSize == 0) sunShadow_.reset(); // give the memory back
    // The 3D view goes into an image of its own unless it can be drawn into the output at its size
    // (the window has no depth buffer).
    const bool scaled = quality.renderScale < 1.0f;
    Framebuffer* scene = nullptr;
    if (scaled) {
        // Fractions are cut off, so 1921 pixels at scale 0.5 become 960; the lower bound of 1
        // keeps a tiny output from giving an empty image.
        scaledScene_.resize(glm::max(glm::ivec2(glm::vec2(size) * quality.renderScale), glm::ivec2(1)));
        scene = &scaledScene_;
    } else if (output == kWindowFramebuffer) {
        frame_.resize(size);
        scene = &frame_;
    }
    const CameraTarget target{scene ? scene->id() : output, scene ? scene->size() : size};

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.size.x, target.size.y);
    // The scissor rectangle limits glClear too, so a leftover one would keep part of the old
    // picture.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT); // what no camera covers; each clears the depth of its own view

    collectRenderers();
    const std::vector<Camera*> enabledCameras = RenderRegistry<Camera>::items();
    std::vector<const Camera*> cameras(enabledCameras.begin(), enabledCameras.end());
    // Higher depths are drawn later and so lie on top where viewports overlap. The sort is stable,
    // so cameras of equal depth keep the registry's order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const Light* sun = findSun();
    for (const Camera* camera : cameras) {
        renderCamera(*camera, target, settings, sun, quality);
        // A tiled renderer can start on this view while the next one is set up.
        glFlush();
    }
    // Frees the images of cameras that did not use theirs this frame. This has to run before
    // frames_ moves on, or every entry would look unused.
    std::erase_if(keptViews_, [this](const auto& entry) { return entry.second.usedAt != frames_; });
    // The interface is laid out while the views are still being drawn, before their image is
    // waited for.
    ui_.clear();
    if (Engine::exists()) UiRenderer::paint(ui_);
    // A scaled view is stretched to the output size here. The interface follows, so it keeps the
    // full resolution at any render scale.
    if (scene) scene->blitTo(output, size);

    // Bound again because the views may have left another framebuffer bound, such as a kept image
    // or the shadow map.
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    overlayPass_.draw(ui_, size);
    overlayPass_.draw(overlay_, size);
    // Cleared after drawing, unlike ui_, because callers fill it between frames.
    overlay_.clear();

    if (++frames_ % kMeshCollectPeriod == 0) meshes_.collect();
}

// A window frame cannot be taken from frame_: at full scale that holds its 3D view without the
// interface, and at a lower scale it is not drawn to.
PixelImage Renderer::readFrame() const {
    return drewWindow_ ? Framebuffer::read(kWindowFramebuffer, windowSize_) : frame_.read();
}

void Renderer::finish() const { glFinish(); }

void Renderer::renderCamera(const Camera& camera, const CameraTarget& target, const RenderSettings& settings,
                            const Light* sun, const QualityLevel& quality) {
    const glm::ivec4 pixels = pixelRect(camera.viewport, target.size);
    // Leaving here also protects drawView() from dividing by a zero height for the aspect.
    if (pixels.z <= 0 || pixels.w <= 0) return;
    ++stats_.cameras;
    if (camera.redrawInterval <= 1) return drawView(camera, target.framebuffer, pixels, settings, sun, quality);
    // A view drawn now and then goes into an image of its own, which is copied into place every frame.
    const glm::ivec2 size(pixels.z, pixels.w);
    auto [entry, fresh] = keptViews_.try_emplace(&camera);
    KeptView& kept = entry->second;
    // Redrawn when new, when its size changed or when due: with an interval of 3, a view drawn at
    // frame 10 is shown again at 11 and 12 and redrawn at 13.
    if (fresh || kept.image.size() != size ||
        frames_ >= kept.drawnAt + static_cast<std::uint64_t>(camera.redrawInterval)) {
        kept.image.resize(size);
        // The image holds this view alone, so its rectangle starts at 0, 0; the place in the
        // target matters only to the blit below.
        drawView(camera, kept.image.id(), {0, 0, size}, settings, sun, quality);
        kept.drawnAt = frames_;
        ++stats_.viewsRedrawn;
    }
    // Marked even when the old picture is reused, or draw() would throw the image away.
    kept.usedAt = frames_;
    kept.image.blitTo(target.framebuffer, pixels);
}

void Renderer::drawView(const Camera& camera, unsigned framebuffer, const glm::ivec4& pixels,
                        const RenderSettings& settings, const Light* sun, const QualityLevel& quality) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const float aspect = static_cast<float>(pixels.z) / static_cast<float>(pixels.w);
    const FrameView view = makeView(camera, aspect, settings, sun, quality);

    glViewport(pixels.x, pixels.y, pixels.z, pixels.w);
    // glViewport does not limit glClear, but the scissor does: without it, clearing this view
    // would wipe the others in the same target.
    glScissor(pixels.x, pixels.y, pixels.z, pixels.w);
    glEnable(GL_SCISSOR_TEST);
    // With depth writes off, glClear would leave the old depth in place.
    glDepthMask(GL_TRUE);
    if (camera.clear == Camera::Clear::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The colour already there stays. For a sky camera, drawMeshes() paints the sky later.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const Frustum frustum(view.viewProjection);
    // listVisible() asks both the light picker and the occlusion map about each mesh, so these two
    // come first.
    LightPicker lights = pickLights(camera, frustum, sun, quality);
    mapOccluders(camera, view, frustum, aspect);
    listVisible(camera, view, frustum, lights, quality);

    glm::mat4 shadowMatrix(1.0f);
    const float shadowDistance = std::min(quality.shadowDistance, camera.farClip);
    const bool shadows = quality.shadowMapSize > 0 && sun && camera.shadows && !camera.orthographic;
    if (shadows) {
        shadowMatrix = drawShadows(camera, view, *sun, quality.shadowMapSize, shadowDistance);
        // The shadow pass draws elsewhere, so the target, viewport and scissor test are set again.
        // The scissor rectangle from above is counted on to still stand.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(pixels.x, pixels.y, pixels.z, pixels.w);
        glEnable(GL_SCISSOR_TEST);
    }
    // A shadow distance of 0 tells drawMeshes() that there is no shadow map to read.
    drawMeshes(view, lights, shadowMatrix, shadows ? shadowDistance : 0.0f, camera.clear == Camera::Clear::Sky);
    drawEffects(camera, view, frustum);
    // Blits are cut by the scissor as well, so it must be off before an image is copied.
    glDisable(GL_SCISSOR_TEST);
}

LightPicker Renderer::pickLights(const Camera& camera, const Frustum& frustum, const Light* sun,
                                 const QualityLevel& quality) const {
    std::vector<const Light*> candidates;
    for (const Light* light : RenderRegistry<Light>::items()) {
        // The sun has uniforms of its own in the lit shader; as a candidate it would be counted
        // twice.
        if (light == sun || brightness(*light) <= 0.0f || !camera.seesLayer(light->gameObject().layer())) continue;
        // Directional lights have no range to test and reach every view.
        if (light->type == Light::Type::Directional ||
            frustum.intersectsSphere(light->transform().position(), light->range))
            candidates.push_back(light);
    }
    return LightPicker(candidates, std::min(quality.maxLightsPerDraw, LitPass::kMaxLights));
}

void Renderer::mapOccluders(const Camera& camera, const FrameView& view, const Frustum& frustum, float aspect) {
    // Called before the orthographic exit, so that listVisible() does not ask the map of the
    // camera before.
    occlusion_.begin(view.view, view.projection, aspect, camera.nearClip);
    if (camera.orthographic) return;
    occluders_.clear();
    for (const Occluder* occluder : RenderRegistry<Occluder>::items()) {
        if (!camera.seesLayer(occluder->gameObject().layer())) continue;
        const glm::mat4 model = occluder->transform().localToWorldMatrix();
        for (const Bounds& box : occluder->boxes) {
            const Bounds placed = box.transformed(model);
            // Clamping the eye to the box gives the box's nearest point: an eye at x = 0 and a box
            // from 3 to 9 give 3. Inside the box the distance is 0, so an occluder round the
            // camera comes first.
            const float distance = glm::distance(glm::clamp(view.position, placed.min, placed.max), view.position);
            if (frustum.intersects(placed) && (view.drawDistance <= 0.0f || distance <= view.drawDistance))
                occluders_.push_back({distance, &box, placed, model});
        }
    }
    // Nearest first: one that those before it hide already adds nothing.
    std::stable_sort(occluders_.begin(), occluders_.end(),
                     [](const SeenOccluder& a, const SeenOccluder& b) { return a.distance < b.distance; });
    // The test uses the looser world box, the map gets the real box with its matrix. Too large a
    // box in the test only adds an occluder that was not needed; too large a box in the map would
    // hide meshes that are in sight.
    for (const SeenOccluder& seen : occluders_)
        if (!occlusion_.hides(seen.placed)) occlusion_.add(*seen.box, seen.model);
}

void Renderer::listVisible(const Camera& camera, const FrameView& view, const Frustum& frustum, LightPicker& lights,
                           const QualityLevel& quality) {
    drawList_.clear();
    for (const Placed& p : placed_) {
        if (!camera.seesLayer(p.layer)) continue;
        float reach = quality.drawDistance;
        // A mesh's own distance can only shorten the reach: 100 at quality detail 0.5 and camera
        // detail 1.5 gives 75. Zero leaves the quality level's distance alone.
        if (p.renderer->drawDistance > 0.0f)
            reach = std::min(reach, p.renderer->drawDistance * quality.detailScale * camera.detailScale);
        const glm::vec3 nearest = glm::clamp(view.position, p.bounds.min, p.bounds.max);
        if (!frustum.intersects(p.bounds) || glm::distance(nearest, view.position) > reach) {
            ++stats_.culled;
            continue;
        }
        if (occlusion_.hides(p.bounds)) {
            ++stats_.occluded;
            continue;
        }
        // Solid meshes go by their nearest point, so a large one round the camera is drawn first and
        // hides what is behind it; see-through ones by their middle.
        const glm::vec3 offset = (p.renderer->material->seeThrough() ? p.bounds.center() : nearest) - view.position;
        // The squared distance orders meshes just as the distance would, without a root.
        drawList_.add(p.renderer->mesh, *p.renderer->material, p.model, lights.pick(p.bounds),
                      glm::dot(offset, offset));
    }
    drawList_.finish();
}

void Renderer::drawEffects(const Camera& camera, const FrameView& view, const Frustum& frustum) {
    std::vector<const WorldText*> texts;
    for (const WorldText* text : RenderRegistry<WorldText>::items())
        if (camera.seesLayer(text->gameObject().layer()) && !text->text.empty()) texts.push_back(text);
    texts_.draw(view, frustum, texts);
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
    // Taken from placed_, not from the draw list: a mesh outside the view or hidden in it can
    // still throw its shadow into it.
    for (const Placed& p : placed_)
        if (p.renderer->castShadows && camera.seesLayer(p.layer)) casters_.push_back({p.renderer, &p.model, &p.bounds});
    const SunShadow::Drawn drawn = sunShadow_->update(view.position, sun.transform().forward(), mapSize, distance,
                                                      kShadowCasterReach, casters_, depth_, depthCopy_, meshes_);
    stats_.shadowMapSize = sunShadow_->map().size();
    stats_.shadowBatches += drawn.batches;
    stats_.shadowCasters += drawn.casters;
    stats_.shadowRedraws += drawn.stillRedrawn ? 1 : 0;
    return sunShadow_->worldToMap();
}

void Renderer::drawMeshes(const FrameView& view, const LightPicker& lights, const glm::mat4& shadowMatrix,
                          float shadowDistance, bool sky) {
    // sunShadow_ may be null, so it is touched only with a distance above zero, which drawView()
    // passes only after drawShadows() has made it.
    litPass_.begin(view, shadowMatrix, shadowDistance, shadowDistance > 0.0f ? sunShadow_->map().texture() : 0);
    meshes_.upload(drawList_.matrices());
    const std::span<const DrawList::Batch> batches(drawList_.batches());
    // Counts on the solid batches standing before the see-through ones. With 5 solid and 2
    // see-through this is 5; with none see-through it is the batch count, and the second span is
    // empty.
    const auto solid = static_cast<std::size_t>(
        std::find_if(batches.begin(), batches.end(), [](const DrawList::Batch& batch) { return batch.transparent; }) -
        batches.begin());
    litPass_.draw(batches.first(solid), lights, false, meshes_, stats_);
    // The sky fills what the solid meshes left at the far depth, so no pixel is shaded for both.
    if (sky) sky_.draw(view);
    litPass_.draw(batches.subspan(solid), lights, true, meshes_, stats_);
    // Puts back state the passes may have changed, so drawEffects() starts with blending and
    // culling off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    stats_.batches += drawList_.batches().size();
    stats_.instances += drawList_.instanceCount();
}

} // namespace engine
