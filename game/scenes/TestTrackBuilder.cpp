/*
 * Lays out the ground, wall, platform and ramp first, then adds the ride, and last sets the height
 * below which a bike counts as fallen.
 */
#include "game/scenes/TestTrackBuilder.h"

#include "game/core/Tags.h"
#include "game/scenes/RideBuilder.h"
#include "game/world/FallRespawn.h"
#include "game/world/GroundBuilder.h"

namespace {
constexpr float kRespawnBelow = -12.0f; // metres: a bike this far under the track has ridden off it
}

void TestTrackBuilder::build(engine::Scene& scene) {
    const engine::Color asphalt{0.32f, 0.33f, 0.35f, 1};
    const engine::Color concrete{0.62f, 0.6f, 0.57f, 1};
    // The position is the box's centre and the size its full extent: centre z 350 with length 900
    // spans -100 to 800, and centre y -0.5 with height 1 puts the surface at 0.
    GroundBuilder::box(scene, "Ground", {0.0f, -0.5f, 350.0f}, {400.0f, 1.0f, 900.0f}, Tags::Street, asphalt);
    GroundBuilder::box(scene, "Wall", {0.0f, 2.0f, 600.5f}, {400.0f, 4.0f, 1.0f}, Tags::Untagged,
                       {0.7f, 0.3f, 0.25f, 1});
    GroundBuilder::box(scene, "Platform", {100.0f, 0.5f, 150.0f}, {12.0f, 1.0f, 100.0f}, Tags::Street, concrete);
    GroundBuilder::ramp(scene, "Ramp", {-100.0f, 1.0f, 105.0f}, {8.0f, 2.0f, 10.0f}, 0.0f, Tags::Street, concrete);
    RideBuilder::build(scene, {{0.0f, 0.5f, 0.0f}, 0.0f}, {{{0.0f, 0.5f, 0.0f}, 0.0f}});
    scene.createObject("FallRespawn").addComponent<FallRespawn>().respawnBelow = kRespawnBelow;
}
