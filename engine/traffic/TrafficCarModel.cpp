/*
 * Builds the meshes and materials of traffic cars from boxes and cylinders, and hangs them on a
 * car as child objects. The constructor makes all styles, paints and lamps once; dress() then only
 * picks among them by number. Cars share what they are given, so changing a material changes it on
 * every car that wears it. Length runs along Z with the front at positive Z, and the ground is at
 * Y 0.
 */
#include "engine/traffic/TrafficCarModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Painted parts are white so the paint material colours them; the rest keeps its own shade.
constexpr Color kPaintable = Color::white();
constexpr Color kGlass{0.08f, 0.1f, 0.12f, 1.0f};
constexpr Color kTyre{0.05f, 0.05f, 0.05f, 1.0f};
constexpr Color kTrim{0.18f, 0.18f, 0.19f, 1.0f};

constexpr float kWheelRadius = 0.34f;
constexpr float kHalfTrack = 0.8f;
constexpr float kHalfWheelbase = 1.35f;
// Half the 4.2 m body length, so the lamps sit across its end faces and show half their depth.
constexpr float kLampZ = 2.1f;

glm::mat4 at(const glm::vec3& position) { return glm::translate(glm::mat4(1.0f), position); }

struct Style {
    float bodyHeight; // from the sills up
    float cabinHeight;
    float cabinLength;
    float cabinZ; // where the cabin sits along the car
};

// Saloon, hatchback, estate: all fill the same 1.8 x 1.5 x 4.2 m box the collider has.
constexpr Style kStyles[] = {
    {0.55f, 0.5f, 2.2f, -0.2f},
    {0.6f, 0.52f, 2.0f, -0.75f},
    {0.75f, 0.38f, 3.0f, -0.4f},
};

constexpr Color kPaints[] = {
    {0.75f, 0.1f, 0.1f, 1},  {0.1f, 0.25f, 0.65f, 1}, {0.9f, 0.9f, 0.88f, 1},   {0.12f, 0.12f, 0.13f, 1},
    {0.55f, 0.57f, 0.6f, 1}, {0.9f, 0.7f, 0.1f, 1},   {0.15f, 0.45f, 0.25f, 1},
};

std::shared_ptr<const Mesh> body(const Style& style) {
    constexpr float sill = 0.3f;
    MeshBuilder mesh;
    mesh.box({1.8f, style.bodyHeight, 4.2f}, kPaintable, at({0, sill + style.bodyHeight * 0.5f, 0}));
    const float roofBase = sill + style.bodyHeight;
    mesh.box({1.6f, style.cabinHeight, style.cabinLength}, kGlass,
             at({0, roofBase + style.cabinHeight * 0.5f, style.cabinZ}));
    // Slightly wider than the cabin, so the painted roof's sides do not lie in the same plane as
    // the glass.
    mesh.box({1.62f, 0.06f, style.cabinLength - 0.1f}, kPaintable, at({0, roofBase + style.cabinHeight, style.cabinZ}));
    for (float z : {kLampZ + 0.02f, -kLampZ - 0.02f}) mesh.box({1.84f, 0.16f, 0.12f}, kTrim, at({0, sill + 0.08f, z}));
    const glm::mat4 axle = glm::mat4_cast(math::euler(0, 0, 90)); // cylinders stand on Y: lay them on X
    // The product lays each wheel down first and then moves it into place; its centre is one
    // radius up, so the tyre touches the ground.
    for (float x : {-kHalfTrack, kHalfTrack})
        for (float z : {-kHalfWheelbase, kHalfWheelbase})
            mesh.cylinder(kWheelRadius, 0.24f, 14, kTyre, at({x, kWheelRadius, z}) * axle);
    return mesh.build();
}

std::shared_ptr<const Mesh> lampPair(float z, const Color& color) {
    MeshBuilder mesh;
    for (float x : {-0.6f, 0.6f}) mesh.box({0.36f, 0.14f, 0.06f}, color, at({x, 0.68f, z}));
    return mesh.build();
}

std::shared_ptr<Material> glowing(const Color& color, const Color& glow) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->emission = glow;
    return material;
}

// Copies the layer the car has at this moment, so the car's layer must be set before it is
// dressed.
void addRenderer(GameObject& car, const char* name, std::shared_ptr<const Mesh> mesh,
                 std::shared_ptr<Material> material) {
    GameObject& part = car.scene().createObject(name, &car.transform());
    part.setLayer(car.layer());
    part.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

} // namespace

TrafficCarModel::TrafficCarModel()
    : headlamps_(lampPair(kLampZ, {1.0f, 0.97f, 0.85f, 1})), taillamps_(lampPair(-kLampZ, {0.8f, 0.05f, 0.05f, 1})),
      headlampGlow_(glowing(Color::white(), {0.9f, 0.85f, 0.7f, 1})),
      taillampGlow_(glowing(Color::white(), {0.6f, 0.02f, 0.02f, 1})) {
    for (const Style& style : kStyles) bodies_.push_back(body(style));
    // Black emission: paint does not glow, unlike the lamps.
    for (const Color& paint : kPaints) paints_.push_back(glowing(paint, Color::black()));
}

// The remainder picks the body and the quotient the paint, so the two vary independently. With 3
// bodies and 7 paints, variant 10 gives body 10 % 3 = 1 and paint (10 / 3) % 7 = 3; the looks
// repeat after 21.
void TrafficCarModel::dress(GameObject& car, std::uint32_t variant) const {
    addRenderer(car, "Body", bodies_[variant % bodies_.size()], paints_[(variant / bodies_.size()) % paints_.size()]);
    addRenderer(car, "Headlamps", headlamps_, headlampGlow_);
    addRenderer(car, "Taillamps", taillamps_, taillampGlow_);
}

} // namespace engine
