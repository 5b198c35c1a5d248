/*
 * Reads the spots from a content file, finds the region that holds each one, and only then builds
 * them under their regions' objects. A spot is a trigger volume with a column, two icons, a light
 * and a label as children; the event component is added last and given the icons and label. Meshes
 * and materials are made once and shared by all spots.
 */
#include "game/services/FreeCoinSpotsBuilder.h"

#include "engine/content/ContentReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/services/GetFreeCoinsEvent.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Color;
using engine::GameObject;

constexpr float kColumnRadius = 0.5f, kColumnHeight = 24.0f, kColumnAlpha = 0.4f;
constexpr float kLabelLift = 1.9f, kLabelSize = 2.0f;
constexpr float kLightRange = 12.0f, kLightIntensity = 3.0f, kGlowHeight = 0.5f; // lights the road, not the icon
// The highest index accepted from the file, 1,048,576.
constexpr std::int32_t kMaxIndex = 1 << 20;
const Color kBanknote{0.2f, 0.62f, 0.28f, 1.0f};
const Color kBanknoteMark{0.9f, 0.97f, 0.88f, 1.0f};
const Color kCoin{1.0f, 0.78f, 0.12f, 1.0f};
const Color kCoinRim{0.75f, 0.5f, 0.05f, 1.0f};
const Color kGlow{0.35f, 0.75f, 0.4f, 1.0f};

// `alpha` replaces the alpha of `color`: kGlow has alpha 1, but the column's material gets 0.4.
std::shared_ptr<engine::Material> glowing(const Color& color, const Color& glow, float alpha = 1.0f) {
    auto look = std::make_shared<engine::Material>();
    look->color = {color.r, color.g, color.b, alpha};
    look->emission = glow;
    return look;
}

// `at` is relative to the parent. With a null mesh the child gets no renderer and `look` goes
// unused, which is how the light and the label get their bare objects.
GameObject& part(engine::Scene& scene, GameObject& parent, const char* name, const glm::vec3& at,
                 std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> look) {
    GameObject& made = scene.createObject(name, &parent.transform());
    made.transform().setLocalPosition(at);
    if (mesh) made.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(look)).castShadows = false;
    return made;
}

// A banknote standing up, with a pale band and a round mark in its middle.
std::shared_ptr<const engine::Mesh> banknote() {
    // A cylinder stands along Y, so a quarter turn about X points it along Z, through the note's
    // thin side. The depths 0.08, 0.1 and 0.12 are stepped so that the band stands 0.01 and the
    // mark 0.02 proud of the note on each face, which keeps their surfaces from coinciding.
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    static const std::shared_ptr<const engine::Mesh> mesh = engine::MeshBuilder()
                                                                .box({2.2f, 1.1f, 0.08f}, kBanknote)
                                                                .box({2.24f, 0.18f, 0.1f}, kBanknoteMark)
                                                                .cylinder(0.32f, 0.12f, 20, kBanknoteMark, upright)
                                                                .build();
    return mesh;
}

// Disc and rim share the radius 0.9 and the same quarter turn, so the rim follows the disc's edge.
// Change them together.
std::shared_ptr<const engine::Mesh> coin() {
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    static const std::shared_ptr<const engine::Mesh> mesh = engine::MeshBuilder()
                                                                .cylinder(0.9f, 0.18f, 28, kCoin, upright)
                                                                .torus(0.9f, 0.11f, 28, 6, kCoinRim, upright)
                                                                .build();
    return mesh;
}

// The cylinder is centred on its origin, so it is raised by half its height, 12, to stand on the
// ground. Its white leaves the colour to the material.
std::shared_ptr<const engine::Mesh> column() {
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder()
            .cylinder(kColumnRadius, kColumnHeight, 12, Color::white(),
                      glm::translate(glm::mat4(1.0f), {0.0f, 0.5f * kColumnHeight, 0.0f}), false)
            .build();
    return mesh;
}

} // namespace

GetFreeCoinsEvent& FreeCoinSpotsBuilder::spot(engine::Scene& scene, engine::Transform& parent, const glm::vec3& at,
                                              std::int32_t index) {
    // These materials are shared by every spot, so changing one at run time would change them all.
    static const auto noteLook = glowing(Color::white(), {0.05f, 0.22f, 0.08f, 1.0f});
    static const auto coinLook = glowing(Color::white(), {0.3f, 0.2f, 0.02f, 1.0f});
    static const auto columnLook = glowing(kGlow, kGlow, kColumnAlpha);
    GameObject& root = scene.createObject("GetFreeCoinsEvent " + std::to_string(index), &parent);
    // World position, unlike the local ones of the parts: the file's coordinates are the ones
    // tested against the regions, whatever the parent's own position.
    root.transform().setPosition(at);
    auto& volume = root.addComponent<engine::BoxCollider>();
    volume.setSize({kReach, 4.0f, kReach});
    // Raised by half the height of 4, so the volume reaches from the spot's ground level to 4
    // above it.
    volume.setCenter({0.0f, 2.0f, 0.0f});
    volume.setIsTrigger(true);

    part(scene, root, "Column", glm::vec3(0.0f), column(), columnLook);
    // Both icons hang at the same point and would overlap if shown together; the event component
    // receives both.
    GameObject& cash = part(scene, root, "CashIcon", {0.0f, kIconHeight, 0.0f}, banknote(), noteLook);
    GameObject& gold = part(scene, root, "GoldIcon", {0.0f, kIconHeight, 0.0f}, coin(), coinLook);
    auto& light = part(scene, root, "Glow", {0.0f, kGlowHeight, 0.0f}, nullptr, nullptr).addComponent<engine::Light>();
    light.color = kGlow;
    light.range = kLightRange;
    light.intensity = kLightIntensity;
    auto& label = part(scene, root, "rewardText", {0.0f, kIconHeight + kLabelLift, 0.0f}, nullptr, nullptr)
                      .addComponent<engine::WorldText>();
    label.size = kLabelSize;
    label.bold = true;

    auto& offer = root.addComponent<GetFreeCoinsEvent>();
    offer.index = index;
    offer.rewardText = label;
    offer.cashIcons = {cash, gold};
    return offer;
}

void FreeCoinSpotsBuilder::build(engine::Scene& scene, const WorldLayout& layout, const ComponentsLoader& regions,
                                 const std::string& file) {
    struct Placed {
        glm::vec3 at;
        WorldLayout::Type region;
        std::int32_t index;
    };
    // All read before any is made: a fault of the file leaves no spot half placed.
    std::vector<Placed> placed;
    const engine::ContentReader content = engine::ContentReader::load(file);
    for (const engine::ContentReader& item : content["spots"].items()) {
        const glm::vec3 at = item["position"].vec3();
        const WorldLayout::Region* holder = nullptr;
        // The search doesn't stop at the first match, so where regions overlap the last one in the
        // layout holds the spot.
        for (const WorldLayout::Region& region : layout.regions)
            if (region.contains(at)) holder = &region;
        // This has to end the read, since the next line dereferences `holder`.
        if (!holder) item["position"].fail("lies in no region");
        placed.push_back({at, holder->type, item["index"].integer(0, kMaxIndex)});
    }
    // Each spot becomes a child of its region's object, so the loader's regions must be assigned
    // before this runs.
    for (const Placed& each : placed) spot(scene, regions.Region(each.region)->transform(), each.at, each.index);
}
