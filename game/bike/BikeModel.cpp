/*
 * Builds the meshes of a bike from primitive shapes, given a style name and a wheel radius.
 * BikeModel::make turns the name into a Style of sizes and switches, then passes it to helpers
 * that append shapes to a MeshBuilder. The body meshes are laid out in the bike's frame, but the
 * handlebar is laid out about the steering head and the tyre and rim about the wheel's centre, so
 * whoever uses them has to put those in place. Several helpers derive positions from the same seat
 * and wheel heights, which is what keeps the parts joined.
 */
#include "game/bike/BikeModel.h"

#include "engine/core/MathUtil.h"
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

using engine::Color;
using engine::MeshBuilder;

namespace {

const Color kWhite = Color::white();
const Color kDark{0.08f, 0.08f, 0.09f, 1};
const Color kEngine{0.32f, 0.33f, 0.35f, 1};
const Color kChrome{0.78f, 0.8f, 0.83f, 1};
const Color kSeat{0.12f, 0.1f, 0.09f, 1};
const Color kLamp{1.0f, 0.97f, 0.85f, 1};
const Color kTail{0.85f, 0.05f, 0.05f, 1};

glm::mat4 at(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    // The rotation applies first, about the shape's own origin, and the move second, so the
    // position is never turned by the angles.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::math::euler(eulerDegrees));
}

// A round bar from `a` to `b` (cylinders stand on Y, so turn Y onto the bar's direction).
void bar(MeshBuilder& mesh, glm::vec3 a, glm::vec3 b, float radius, const Color& color) {
    glm::vec3 d = b - a;
    float length = glm::length(d);
    // The ends must differ, since equal ones would divide by zero here. The midpoint below is the
    // cylinder's place because its origin is at half its length.
    glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), d / length);
    mesh.cylinder(radius, length, 10, color, glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * glm::mat4_cast(turn));
}

struct Style {
    float seatHeight = 0.42f;
    float tankLength = 0.45f;
    float fenderLength = 0.45f;
    float barWidth = 0.66f;
    bool fairing = false;
    bool panniers = false;
    bool lightBar = false;
    bool spokes = true;
    bool highFender = false;
};

// Starts from the defaults and overrides what sets a style apart. An unlisted name gets the plain
// defaults rather than an error; "police" keeps the default 0.66 bar and 0.42 seat.
Style styleOf(const std::string& name) {
    Style s;
    if (name == "dirt") {
        s.seatHeight = 0.55f, s.tankLength = 0.35f, s.fenderLength = 0.55f, s.barWidth = 0.76f, s.highFender = true;
    } else if (name == "sport") {
        s.seatHeight = 0.45f, s.fairing = true, s.spokes = false, s.barWidth = 0.56f;
    } else if (name == "cruiser") {
        s.seatHeight = 0.3f, s.tankLength = 0.55f, s.fenderLength = 0.55f, s.barWidth = 0.86f;
    } else if (name == "police") {
        s.lightBar = true, s.spokes = false, s.panniers = true;
    } else if (name == "tourer") {
        s.fairing = true, s.panniers = true, s.spokes = false, s.tankLength = 0.5f;
    }
    return s;
}

void paintedParts(MeshBuilder& mesh, const Style& s, float wheelY, float radius) {
    float top = s.seatHeight;
    mesh.capsule(0.15f, s.tankLength, 14, kWhite, at({0, top + 0.05f, 0.22f}, {90, 0, 0})); // tank
    mesh.box({0.16f, 0.05f, s.fenderLength}, kWhite, at({0, wheelY + radius + 0.06f, -0.62f}, {-12, 0, 0}));
    // A high fender follows the seat, a low one the top of the tyre. With a radius of 0.3 the low
    // one sits at -0.17 + 0.3 + 0.05 = 0.18; the dirt bike's sits at 0.55 - 0.05 = 0.5 whatever
    // the radius.
    float frontFenderY = s.highFender ? top - 0.05f : wheelY + radius + 0.05f;
    mesh.box({0.13f, 0.04f, 0.36f}, kWhite, at({0, frontFenderY, 0.72f}, {8, 0, 0}));
    mesh.box({0.22f, 0.12f, 0.32f}, kWhite, at({0, top - 0.02f, -0.52f}, {-8, 0, 0})); // tail
    if (s.fairing) {
        mesh.ramp({0.42f, 0.45f, 0.35f}, kWhite, at({0, top + 0.02f, 0.52f}, {0, 180, 0}));
        mesh.box({0.44f, 0.22f, 0.5f}, kWhite, at({0, 0.12f, 0.25f}));
    }
    if (s.panniers)
        for (float side : {-0.26f, 0.26f}) mesh.box({0.16f, 0.3f, 0.42f}, kWhite, at({side, top - 0.12f, -0.5f}));
}

void bareParts(MeshBuilder& mesh, const Style& s, float wheelY) {
    float top = s.seatHeight;
    // The 0.12 above the seat appears again in make as headHeight. Change both together, or the
    // frame tubes no longer meet the handlebar.
    glm::vec3 head{0, top + 0.12f, 0.5f};
    glm::vec3 pivot{0, wheelY + 0.14f, -0.18f};
    bar(mesh, head, pivot, 0.04f, kDark);                     // down tube
    bar(mesh, head, {0, top - 0.02f, -0.35f}, 0.035f, kDark); // top rail
    for (float side : {-0.09f, 0.09f})
        bar(mesh, {side, pivot.y, pivot.z}, {side, wheelY, -BikeModel::kHalfWheelbase}, 0.03f, kDark); // swingarm
    mesh.box({0.28f, 0.3f, 0.38f}, kEngine, at({0, wheelY + 0.3f, 0.08f}));                            // engine block
    mesh.cylinder(0.09f, 0.26f, 12, kChrome, at({0, wheelY + 0.42f, 0.08f}, {0, 0, 90}));
    bar(mesh, {0.16f, wheelY + 0.2f, 0.2f}, {0.17f, wheelY + 0.12f, -0.4f}, 0.045f, kChrome); // exhaust
    mesh.cylinder(0.06f, 0.3f, 12, kChrome, at({0.17f, wheelY + 0.14f, -0.55f}, {90, 0, 0}));
    mesh.box({0.28f, 0.09f, 0.55f}, kSeat, at({0, top + 0.02f, -0.22f}, {-4, 0, 0})); // seat
    mesh.box({0.12f, 0.06f, 0.04f}, kTail, at({0, top + 0.02f, -0.7f}));              // tail light
}

engine::MeshBuilder handlebarParts(const Style& s, float wheelY, float headY) {
    // Around the steering axis: the handlebar object stands at the steering head.
    MeshBuilder mesh;
    // The fork legs end at the front axle. By default the head is at 0.42 + 0.12 = 0.54, so the
    // drop is 0.54 + 0.17 = 0.71; the legs' 0.2 forward, added to the head's z of 0.5, gives the
    // half wheelbase of 0.7.
    float drop = headY - wheelY;
    for (float side : {-0.08f, 0.08f}) bar(mesh, {side, 0.05f, 0.0f}, {side, -drop, 0.2f}, 0.03f, kChrome);
    bar(mesh, {-s.barWidth * 0.5f, 0.14f, -0.06f}, {s.barWidth * 0.5f, 0.14f, -0.06f}, 0.02f, kDark);
    for (float side : {-1.0f, 1.0f})
        mesh.cylinder(0.028f, 0.12f, 8, kSeat, at({side * (s.barWidth * 0.5f - 0.06f), 0.14f, -0.06f}, {0, 0, 90}));
    mesh.cylinder(0.09f, 0.08f, 16, kLamp, at({0, 0.02f, 0.12f}, {90, 0, 0})); // headlight
    if (s.lightBar) {
        mesh.box({0.12f, 0.06f, 0.06f}, {0.9f, 0.05f, 0.05f, 1}, at({-0.12f, 0.22f, 0.0f}));
        mesh.box({0.12f, 0.06f, 0.06f}, {0.05f, 0.2f, 0.95f, 1}, at({0.12f, 0.22f, 0.0f}));
    }
    return mesh;
}

} // namespace

BikeModelParts BikeModel::make(const std::string& styleName, float radius) {
    Style style = styleOf(styleName);
    BikeModelParts parts;
    MeshBuilder painted;
    paintedParts(painted, style, kWheelY, radius);
    parts.paintedBody = painted.build();
    MeshBuilder bare;
    bareParts(bare, style, kWheelY);
    parts.bareBody = bare.build();
    parts.seatHeight = style.seatHeight;
    parts.headHeight = style.seatHeight + 0.12f;
    parts.handlebar = handlebarParts(style, kWheelY, parts.headHeight).build();

    // Wheels turn about X: build them about Y and lay them on their side.
    glm::mat4 side = at(glm::vec3(0.0f), {0, 0, 90});
    MeshBuilder tyre;
    // Ring and tube radius add up to the wheel radius, so the tread touches the ground: for 0.3,
    // 0.245 + 0.055. The rim ring lies at the tyre's inner edge, 0.3 - 0.11 = 0.19.
    tyre.torus(radius - 0.055f, 0.055f, 28, 10, kDark, side);
    parts.tyre = tyre.build();
    MeshBuilder rim;
    rim.torus(radius - 0.11f, 0.015f, 24, 6, kWhite, side);
    rim.cylinder(0.05f, 0.12f, 12, kWhite, side); // hub
    int spokes = style.spokes ? 16 : 5;
    for (int i = 0; i < spokes; ++i) {
        float angle = 360.0f * static_cast<float>(i) / static_cast<float>(spokes);
        float thickness = style.spokes ? 0.006f : 0.025f;
        // Read from the right: the box is raised by half its length so that it runs from the hub's
        // centre to the rim, then swung about the axle. Sixteen spokes stand 22.5 degrees apart,
        // five stand 72. The radius must exceed 0.11 for a spoke to have any length.
        glm::mat4 spoke =
            at(glm::vec3(0.0f), {angle, 0, 0}) * glm::translate(glm::mat4(1.0f), {0, (radius - 0.11f) * 0.5f, 0});
        rim.box({style.spokes ? 0.01f : 0.03f, radius - 0.11f, thickness * 2.0f}, kWhite, spoke);
    }
    parts.paintedRim = rim.build();
    return parts;
}
