#pragma once
// Roads, tracks and ramps. A paved road is a slab of asphalt on a low embankment with white edge
// lines and a dashed centre line, its surface tagged "street". A track is loose ground laid over a
// terrain: solid and tagged, left to the terrain's colours to be seen.
#include "engine/content/ContentReader.h"
#include "game/world/SceneryBatch.h"
#include "game/world/Terrain.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

class RoadBuilder {
public:
    // A road or track as content gives it: its centre line and its width.
    struct Road {
        std::vector<glm::vec3> points;
        float width;
    };
    // The roads a content file lists: [{"points": [[x, y, z], ...], "width"}].
    static std::vector<Road> read(const engine::ContentReader& list);
    static void pave(SceneryBatch& batch, const std::vector<glm::vec3>& centre, float width);
    // A round paved pad (a turning circle) whose top is at `center`'s height.
    static void pad(SceneryBatch& batch, const glm::vec3& center, float radius);
    // The ramps a content file lists: [{"at": base centre, "size": [w, h, l], "yaw", "surface"}],
    // each climbing toward its yaw.
    static void ramps(const engine::ContentReader& list, SceneryBatch& batch);
    static void track(SceneryBatch& batch, const std::vector<glm::vec3>& centre, float width, const std::string& tag,
                      const Terrain& ground);
    // A smooth curve through `controls` (closed: back to the first), with points about `step` apart.
    static std::vector<glm::vec3> smooth(const std::vector<glm::vec3>& controls, bool closed, float step);
    // Dashes of `length` every `period` metres along a line, drawn flat at the line's height.
    static void dashes(SceneryBatch& batch, const std::vector<glm::vec3>& line, float width, float length, float period,
                       const engine::Color& color);
};
