/*
 * Lays flat panes over the four walls of an upright box. windows() and shopFronts() only work out
 * rows, spacing and scale, then hand over to panes(), which centres the columns on each wall. Each
 * pane takes one draw from the caller's random generator, so the order of the loops decides which
 * are lit for a given seed.
 */
#include "game/world/FacadeBuilder.h"

#include "game/world/Palette.h"
#include "game/world/Placement.h"

namespace {

constexpr float kFloor = 3.6f;
constexpr float kPitch = 3.3f;
const engine::Color kLight{1.0f, 0.92f, 0.72f, 1};

// One pane, 1.7 x 2 m, facing +Z: a window is seen from outside only, so two triangles do.
engine::Mesh pane(const engine::Color& color) {
    const glm::vec3 n(0, 0, 1);
    return engine::Mesh({{{-0.85f, -1.0f, 0.0f}, n, color},
                         {{0.85f, -1.0f, 0.0f}, n, color},
                         {{0.85f, 1.0f, 0.0f}, n, color},
                         {{-0.85f, 1.0f, 0.0f}, n, color}},
                        {0, 1, 2, 0, 2, 3});
}

} // namespace

void FacadeBuilder::windows(SceneryBatch& batch, glm::vec2 center, glm::vec2 size, float firstFloor, float top,
                            float lit, engine::SeededRandom& random) {
    // Only whole floors get a row: from 4 m to 20 m, 16 / 3.6 gives 4. A top below firstFloor
    // draws nothing.
    const int floors = static_cast<int>((top - firstFloor) / kFloor);
    panes(batch, center, size, firstFloor + 0.5f * kFloor, floors, kFloor, kPitch, glm::vec2(1.0f), lit, random);
}

void FacadeBuilder::shopFronts(SceneryBatch& batch, glm::vec2 center, glm::vec2 size, float base, float lit,
                               engine::SeededRandom& random) {
    // Scaled panes are 2.975 m wide and 2.4 m tall, spanning 0.3 to 2.7 m above the base.
    panes(batch, center, size, base + 1.5f, 1, 0.0f, 3.6f, {1.75f, 1.2f}, lit, random);
}

void FacadeBuilder::panes(SceneryBatch& batch, glm::vec2 center, glm::vec2 size, float firstRow, int rows,
                          float rowHeight, float pitch, glm::vec2 scale, float lit, engine::SeededRandom& random) {
    static const engine::Mesh dark = pane(palette::kGlass), bright = pane(kLight);
    // The four walls: south, north, west, east, each seen along its outward normal.
    const struct {
        glm::vec2 normal;
        float yaw;
    } walls[] = {{{0, -1}, 180.0f}, {{0, 1}, 0.0f}, {{-1, 0}, 270.0f}, {{1, 0}, 90.0f}};
    for (const auto& wall : walls) {
        const glm::vec2 along(wall.normal.y, -wall.normal.x);
        const float width = wall.normal.x == 0.0f ? size.x : size.y, depth = wall.normal.x == 0.0f ? size.y : size.x;
        // The 2 m taken off keeps panes clear of the corners: a 20 m wall gets 18 / 3.3, so 5
        // columns, at offsets from -6.6 to 6.6.
        const int columns = static_cast<int>((width - 2.0f) / pitch);
        for (int row = 0; row < rows; ++row) {
            const float y = firstRow + rowHeight * static_cast<float>(row);
            for (int k = 0; k < columns; ++k) {
                const float offset = (static_cast<float>(k) - 0.5f * static_cast<float>(columns - 1)) * pitch;
                // The extra 4 cm holds the pane in front of the wall, so the two surfaces do not
                // flicker through each other.
                const glm::vec2 p = center + wall.normal * (0.5f * depth + 0.04f) + along * offset;
                const bool on = random.chance(lit);
                batch
                    .mesh(on ? SceneryBatch::Look::Windows : SceneryBatch::Look::Solid, {p.x, y, p.y},
                          SceneryBatch::kSmallPartDistance)
                    .add(on ? bright : dark, placement::at({p.x, y, p.y}, wall.yaw, {scale.x, scale.y, 1.0f}));
            }
        }
    }
}
