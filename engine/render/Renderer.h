#pragma once
// Draws the game with OpenGL 3.3 core (GLES 3.0 on phones): every enabled camera in order of depth
// into its viewport - sky, lit and fogged meshes with the sun's shadows at the higher quality
// levels, floating labels, particles - then the interface over the whole frame. The frame goes
// into an image of its own or into the window's back buffer; screen captures read the last one.
//
// Needs a current GL context and service registry for its whole life. While it lives, the
// registry's screen captures write its last frame.
#include "engine/render/DrawList.h"
#include "engine/render/FontTexture.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/GlProgram.h"
#include "engine/render/InstancedMeshes.h"
#include "engine/render/LitPass.h"
#include "engine/render/OcclusionMap.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/Painter2D.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SkyPass.h"
#include "engine/render/SunShadow.h"
#include "engine/render/WorldTextPass.h"

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Frustum;
class Light;
class LightPicker;
class MeshRenderer;
class ScreenCapture;
struct FrameView;
struct QualityLevel;

class Renderer {
public:
    // Throws std::runtime_error when a shader does not build on this GL.
    explicit Renderer(bool gles);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The service registry's quality level (QualitySettings); takes effect at the next frame.
    void setQualityLevel(int level);
    int qualityLevel() const;

    // Draws one frame of `size` pixels with the look of `settings` (the active scene's) into the
    // renderer's own image.
    void render(const glm::ivec2& size, const RenderSettings& settings);
    // The same into the window's back buffer, which then holds the last frame until it is shown.
    void renderToWindow(const glm::ivec2& size, const RenderSettings& settings);
    PixelImage readFrame() const;
    // Waits until the GPU has finished the frame (for timing it).
    void finish() const;

    // 2D drawing for the next frame only, over the interface.
    Painter2D& overlay() { return overlay_; }
    const RenderStats& stats() const { return stats_; }

private:
    struct CameraTarget {
        unsigned framebuffer;
        glm::ivec2 size;
    };
    // The whole frame into the framebuffer `output`.
    void draw(const glm::ivec2& size, const RenderSettings& settings, unsigned output);
    void collectRenderers();
    void renderCamera(const Camera& camera, const CameraTarget& target, const RenderSettings& settings,
                      const Light* sun, const QualityLevel& quality);
    // The camera's view into the `pixels` (x, y, width, height) of `framebuffer`.
    void drawView(const Camera& camera, unsigned framebuffer, const glm::ivec4& pixels, const RenderSettings& settings,
                  const Light* sun, const QualityLevel& quality);
    LightPicker pickLights(const Camera& camera, const Frustum& frustum, const Light* sun,
                           const QualityLevel& quality) const;
    // The occluders that `camera` sees, into occlusion_ (an orthographic view gets none).
    void mapOccluders(const Camera& camera, const FrameView& view, const Frustum& frustum, float aspect);
    void listVisible(const Camera& camera, const FrameView& view, const Frustum& frustum, LightPicker& lights,
                     const QualityLevel& quality);
    // Brings the sun's shadow up to date for `camera`; returns the matrix from world space to it.
    glm::mat4 drawShadows(const Camera& camera, const FrameView& view, const Light& sun, int mapSize, float distance);
    void drawEffects(const Camera& camera, const FrameView& view, const Frustum& frustum);
    // Solid meshes, then the sky behind them when `sky`, then the see-through meshes.
    void drawMeshes(const FrameView& view, const LightPicker& lights, const glm::mat4& shadowMatrix,
                    float shadowDistance, bool sky);

    LitPass litPass_;
    GlProgram depth_;
    GlProgram depthCopy_;
    FontTexture font_;
    SkyPass sky_;
    ParticlePass particles_;
    WorldTextPass texts_;
    OverlayPass overlayPass_;
    InstancedMeshes meshes_;
    struct SeenOccluder {
        float distance; // of its nearest point from the camera
        const Bounds* box;
        Bounds placed; // around it in the world
        glm::mat4 model;
    };
    OcclusionMap occlusion_;
    std::vector<SeenOccluder> occluders_;  // of the view being drawn
    std::unique_ptr<SunShadow> sunShadow_; // while a quality level has shadows
    Framebuffer frame_;                    // the renderer's own image, or the 3D view of a window frame at full size
    Framebuffer scaledScene_;              // the 3D view at a render scale below 1
    bool drewWindow_ = false;              // the last frame went to the window
    glm::ivec2 windowSize_{0};
    DrawList drawList_;
    Painter2D ui_;
    Painter2D overlay_;
    RenderStats stats_;
    std::uint64_t frames_ = 0;
    ScreenCapture& screenCapture_;

    // Per frame: what every enabled renderer is, where it is and the box it fills.
    struct Placed {
        const MeshRenderer* renderer;
        glm::mat4 model;
        Bounds bounds;
        int layer;
    };
    std::vector<Placed> placed_;
    std::vector<SunShadow::Caster> casters_; // of the camera being drawn

    // The last picture of a camera that is drawn only now and then.
    struct KeptView {
        Framebuffer image;
        std::uint64_t drawnAt = 0;
        std::uint64_t usedAt = 0;
    };
    std::unordered_map<const Camera*, KeptView> keptViews_;
};

} // namespace engine
