#pragma once
// One camera's shadow of the sun, kept from frame to frame. The casters that stand still are drawn
// once into a depth image of a box round the camera; a second image holds a copy of it with what
// moves drawn over, and each frame only the texels the moving casters covered are copied back
// before they are drawn again. The still image is drawn again when the camera leaves the middle of
// the box, the sun or the shadow's reach changes, a still caster moves or goes, or a caster has
// come to rest outside it.
#include "engine/core/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShadowMap.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace engine {

class GlProgram;
class InstancedMeshes;
class MeshRenderer;

class SunShadow {
public:
    SunShadow();
    ~SunShadow();
    SunShadow(const SunShadow&) = delete;
    SunShadow& operator=(const SunShadow&) = delete;

    struct Caster {
        const MeshRenderer* renderer;
        const glm::mat4* model;
        const Bounds* bounds;
    };
    // What one update drew.
    struct Drawn {
        std::size_t batches = 0;
        std::size_t casters = 0;
        bool stillRedrawn = false;
    };

    // Brings the shadow up to date for a camera at `eye`: receivers up to `distance` metres from it
    // are covered, casters up to `casterReach` further towards the sun. `sunTravel` is the way the
    // sunlight goes. `depth` draws casters, `depthCopy` copies depths from one image to another.
    Drawn update(const glm::vec3& eye, const glm::vec3& sunTravel, int mapSize, float distance, float casterReach,
                 const std::vector<Caster>& casters, const GlProgram& depth, const GlProgram& depthCopy,
                 InstancedMeshes& meshes);

    // The depth image to read this frame, and the matrix from world space to its 0..1 coordinates.
    const ShadowMap& map() const { return drawnOver_ ? frame_ : still_; }
    const glm::mat4& worldToMap() const { return worldToMap_; }

private:
    // What is known of a caster seen in the box: how it looked, when it counts as at rest, and
    // which still image holds it (0: none).
    struct Track {
        std::uint64_t meshId = 0;
        glm::mat4 model{1.0f};
        std::uint64_t settlesAt = 0; // the frame from which it counts as at rest
        std::uint64_t seen = 0;
        std::uint64_t drawnIn = 0;
    };

    bool boxHolds(const glm::vec3& eye, const glm::vec3& sunTravel, int mapSize, float distance,
                  float casterReach) const;
    void placeBox(const glm::vec3& eye, const glm::vec3& sunTravel, int mapSize, float distance, float casterReach);
    // The texels (x, y, width, height) that a caster within `bounds` may cover, clamped to the image.
    glm::ivec4 texelsCovered(const Bounds& bounds) const;
    // Makes the frame's image equal to the still image again. The copy is drawn rather than blitted,
    // so the renderer need not wait for the image to be finished.
    void restoreFrame(const GlProgram& depthCopy);
    // Into the still image afresh, or over the frame's copy of it.
    void draw(ShadowMap& target, const DrawList& list, const GlProgram& depth, InstancedMeshes& meshes,
              Drawn& drawn) const;

    unsigned copyVertexArray_ = 0;
    unsigned copyBuffer_ = 0;
    unsigned copySampler_ = 0; // reads depths as they are, not compared
    ShadowMap still_;
    ShadowMap frame_;
    bool drawnOver_ = false;
    glm::mat4 sunViewProjection_{1.0f};
    glm::mat4 worldToMap_{1.0f};
    glm::vec3 center_{0.0f};
    glm::vec3 lastEye_{0.0f};
    glm::vec3 sunTravel_{0.0f};
    float distance_ = 0.0f;
    float casterReach_ = 0.0f;
    std::uint64_t frameCount_ = 0;
    std::uint64_t generation_ = 1;            // of the still image; no track is drawn in the first
    std::size_t stillCount_ = 0;              // casters in it
    std::uint64_t frameCopyOf_ = 0;           // the generation of the still image the frame's image copies
    std::vector<glm::ivec4> drawnOverTexels_; // where the frame's image differs from it
    std::unordered_map<const MeshRenderer*, Track> tracks_;
    DrawList stillList_;
    DrawList movingList_;
};

} // namespace engine
