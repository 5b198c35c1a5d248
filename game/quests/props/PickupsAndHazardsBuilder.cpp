/*
 * Turns the content file into scene objects. The build reads the positions first, then makes each
 * coin and crate under the region holding it or under one common object, and last adds the water
 * triggers. Looks and meshes that stay the same are function statics shared between coins or
 * crates, while the fireball's fading material is made anew for each blast. A blast is not built
 * with its crate: the crate carries a template whose function fills in the effect.
 */
#include "game/quests/props/PickupsAndHazardsBuilder.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Tweener.h"
#include "game/quests/props/ExplosionBox.h"
#include "game/quests/props/ExplotionParticle.h"
#include "game/quests/props/GetGold.h"
#include "game/quests/props/WaterTrigger.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Color;
using engine::ContentReader;
using engine::GameObject;

constexpr float kPickupReach = 3.0f; // metres: the box round the coin that a passing bike touches
constexpr float kCoinThickness = 0.16f;
constexpr float kColumnRadius = 0.35f, kColumnHeight = 20.0f, kColumnAlpha = 0.5f; // seen down a road
constexpr float kCoinLightRange = 9.0f, kCoinLightIntensity = 2.5f;
// The lift counts from the coin's middle, so the label floats 1.4 + 2.6 = 4.0 metres above the
// ground.
constexpr float kLabelLift = 2.6f, kLabelSize = 0.9f;
constexpr float kCrateSize = 1.2f, kCrateReach = 2.8f;
// These limits and the ones on the next line bound the blast numbers that read() takes from the
// content file.
constexpr float kMaxPower = 1.0e7f, kMaxLift = 20.0f;
constexpr float kMinRadius = 0.1f, kMaxRadius = 50.0f, kMinEffectLife = 0.1f, kMaxEffectLife = 30.0f;
constexpr float kFlashRange = 22.0f, kFlashIntensity = 4.0f;
constexpr float kFlashTime = 0.6f, kFireballTime = 0.45f, kFireballSize = 3.2f;
const Color kGold{1.0f, 0.78f, 0.12f, 1.0f};
const Color kDeepGold{0.75f, 0.5f, 0.05f, 1.0f};
const Color kFire{1.0f, 0.55f, 0.12f, 1.0f};
const Color kSmoke{0.22f, 0.21f, 0.2f, 0.55f};

using Blast = PickupsAndHazardsBuilder::Blast;
// The content file's data once read: positions in file order, and the single blast that all crates
// share.
struct Placed {
    std::vector<glm::vec3> gold;
    std::vector<glm::vec3> crates;
    Blast blast;
};

// Height plays no part in the countryside test: the areas are flat rectangles, so their y is
// compared with the world's z. Points on an edge count as inside.
bool onLand(const WorldLayout& world, const glm::vec3& p) {
    for (const WorldLayout::Area& area : world.countryside)
        if (p.x >= area.min.x && p.x <= area.max.x && p.z >= area.min.y && p.z <= area.max.y) return true;
    for (const WorldLayout::Region& region : world.regions)
        if (region.contains(p)) return true;
    return false;
}

// Keeps the order of the list, because build uses a position's place in it as the index of the
// coin or crate. A point on neither countryside nor region is reported through its own item.
std::vector<glm::vec3> places(const ContentReader& list, const WorldLayout& world) {
    std::vector<glm::vec3> found;
    for (const ContentReader& item : list.items()) {
        const glm::vec3 at = item.vec3();
        if (!onLand(world, at)) item.fail("lies off the land");
        found.push_back(at);
    }
    return found;
}

// The blast is filled by position, so the four numbers must stay in the order of the fields of
// Blast: power, radius, upward, life.
Placed read(const ContentReader& content, const WorldLayout& world) {
    const ContentReader blast = content["explosion"];
    return {places(content["gold"], world),
            places(content["explosionBoxes"], world),
            {blast["power"].number(0.0f, kMaxPower), blast["radius"].number(kMinRadius, kMaxRadius),
             blast["upwardForce"].number(0.0f, kMaxLift), blast["effectLife"].number(kMinEffectLife, kMaxEffectLife)}};
}

// The alpha argument replaces the colour's own, so kGold with 0.5 gives a half transparent gold.
// Each call makes a new material; a caller that wants to share one keeps it in a static.
std::shared_ptr<engine::Material> glowing(const Color& color, const Color& glow, float alpha = 1.0f) {
    auto look = std::make_shared<engine::Material>();
    look->color = {color.r, color.g, color.b, alpha};
    look->emission = glow;
    return look;
}

GameObject& child(engine::Scene& scene, GameObject& parent, const char* name, const glm::vec3& at) {
    GameObject& made = scene.createObject(name, &parent.transform());
    made.transform().setLocalPosition(at);
    return made;
}

void show(GameObject& object, std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> look) {
    object.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(look)).castShadows = false;
}

// The coin stands on its edge and spins about the vertical: a disc with a raised rim.
std::shared_ptr<const engine::Mesh> coinMesh() {
    const float r = PickupsAndHazardsBuilder::kCoinRadius;
    // The cylinder is built with its axis vertical, so a quarter turn about X lays that axis flat
    // and puts the disc on its edge.
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder()
            .cylinder(r, kCoinThickness, 24, kGold, upright)
            .torus(r, 0.5f * kCoinThickness + 0.02f, 24, 6, kDeepGold, upright)
            .build();
    return mesh;
}

std::shared_ptr<const engine::Mesh> columnMesh() {
    // Raised by half its height, 10 of the 20 metres, so the column starts at its object's origin
    // instead of being centred on it.
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder()
            .cylinder(kColumnRadius, kColumnHeight, 10, Color::white(),
                      glm::translate(glm::mat4(1.0f), {0.0f, 0.5f * kColumnHeight, 0.0f}), false)
            .build();
    return mesh;
}

// How an emitter throws its particles upwards.
struct Throw {
    Color color;
    // A rate of 0 leaves the emitter switched off, and its particles then come from an explicit
    // emit call. The constants below fill these fields by position, so a new field changes what
    // their numbers mean.
    float rate, startSize, growth, lifetime, speed, spread, gravity;
};
const Throw kSparks{kGold, 80.0f, 0.25f, 0.3f, 0.7f, 5.0f, 70.0f, 0.6f};
const Throw kFlames{kFire, 0.0f, 1.0f, 2.0f, 0.7f, 9.0f, 60.0f, 0.4f};
const Throw kSmokePuff{kSmoke, 0.0f, 1.0f, 2.5f, 2.5f, 4.0f, 35.0f, -0.15f}; // hot smoke rises
constexpr int kFlameCount = 60, kSmokeCount = 25;

// Replaces the holder's local rotation to aim the throw, so the holder should be an object made
// for the particles alone.
engine::ParticleEmitter& emitter(GameObject& holder, std::uint32_t seed, const Throw& how) {
    holder.transform().setLocalRotation(engine::math::euler(-90.0f, 0.0f, 0.0f)); // forward is up
    auto& made = holder.addComponent<engine::ParticleEmitter>(seed);
    made.emitting = how.rate > 0.0f;
    made.color = how.color;
    made.rate = how.rate;
    made.startSize = how.startSize;
    made.growth = how.growth;
    made.lifetime = how.lifetime;
    made.speed = how.speed;
    made.spread = how.spread;
    made.gravity = how.gravity;
    return made;
}

} // namespace

GetGold& PickupsAndHazardsBuilder::goldPickup(engine::Scene& scene, engine::Transform& parent, const glm::vec3& at,
                                              std::int32_t index) {
    static const auto coinLook = glowing(Color::white(), {0.55f, 0.38f, 0.04f, 1.0f});
    static const auto columnLook = glowing(kGold, kGold, kColumnAlpha);
    GameObject& pickup = scene.createObject("GetGold " + std::to_string(index), &parent);
    // The position is set in world space, so the parent's own place does not shift the coin.
    pickup.transform().setPosition(at);
    auto& volume = pickup.addComponent<engine::BoxCollider>();
    // A 3 metre cube centred 1.4 metres up reaches from 0.1 below the ground to 2.9 above it,
    // which catches a bike on the road.
    volume.setSize(glm::vec3(kPickupReach));
    volume.setCenter({0.0f, kCoinHeight, 0.0f});
    volume.setIsTrigger(true);

    GameObject& coin = child(scene, pickup, "Coin", {0.0f, kCoinHeight, 0.0f});
    show(coin, coinMesh(), coinLook);
    // Column and light hang under the coin, so they are hidden along with it. Lowering the column
    // by the coin's height brings its foot back to the ground.
    show(child(scene, coin, "Column", glm::vec3(0.0f, -kCoinHeight, 0.0f)), columnMesh(), columnLook);
    auto& light = child(scene, coin, "Glow", glm::vec3(0.0f)).addComponent<engine::Light>();
    light.color = kGold;
    light.range = kCoinLightRange;
    light.intensity = kCoinLightIntensity;

    GameObject& burst = child(scene, pickup, "goldReward", {0.0f, kCoinHeight, 0.0f});
    // The index plus one gives each pickup its own seed, starting from 1 for coin 0.
    emitter(burst, static_cast<std::uint32_t>(index) + 1u, kSparks);
    // The sparks have a rate above 0 and so are already set to emit; keeping the object inactive
    // holds them back until the pickup.
    burst.setActive(false);

    GameObject& label = child(scene, pickup, "goldText", {0.0f, kCoinHeight + kLabelLift, 0.0f});
    auto& text = label.addComponent<engine::WorldText>();
    text.text = "+" + std::to_string(GetGold::kGold);
    // Starts fully transparent, so that the label can fade in from nothing.
    text.color = {kGold.r, kGold.g, kGold.b, 0.0f};
    text.size = kLabelSize;
    text.bold = true;
    label.setActive(false);

    auto& gold = pickup.addComponent<GetGold>();
    gold.coin = coin;
    gold.goldReward = burst;
    gold.goldText = text;
    gold.index = index;
    return gold;
}

namespace {

// The blast: a fireball swelling and fading, a flash of light, flames and smoke thrown up.
void blastEffect(GameObject& blast, float life) {
    engine::Scene& scene = blast.scene();
    blast.addComponent<ExplotionParticle>().delay = life;
    engine::Tweener& tweens = scene.ensureService<engine::Tweener>();

    static const std::shared_ptr<const engine::Mesh> ball = engine::MeshBuilder().sphere(1.0f, 16, 10).build();
    GameObject& fireball = child(scene, blast, "Fireball", glm::vec3(0.0f, 0.5f, 0.0f));
    // This material must belong to one blast: the tween below takes its alpha to 0, and a shared
    // one would leave the next fireball invisible from the start.
    auto look = glowing(kFire, kFire, 0.9f);
    show(fireball, ball, look);
    fireball.transform().setLocalScale(glm::vec3(0.5f));
    tweens.scaleTo(fireball.transform(), glm::vec3(kFireballSize), kFireballTime);
    // Both functions hold the material by shared pointer, so it lives as long as the tween that
    // changes it.
    tweens.to([look] { return look->color.a; }, [look](float a) { look->color.a = a; }, 0.0f, kFireballTime, &fireball);

    auto& flash = child(scene, blast, "Flash", glm::vec3(0.0f, 1.0f, 0.0f)).addComponent<engine::Light>();
    flash.color = {1.0f, 0.75f, 0.45f, 1.0f};
    flash.range = kFlashRange;
    flash.intensity = kFlashIntensity;
    // The light can be destroyed before its tween ends, so the functions hold a handle and check
    // it instead of keeping a reference.
    engine::Handle<engine::Light> held = flash;
    tweens.to([held] { return held ? held->intensity : 0.0f; },
              [held](float value) {
                  if (held) held->intensity = value;
              },
              0.0f, kFlashTime, &flash);

    // Flames and smoke have a rate of 0, so these calls throw their whole count at once: 60 flames
    // and 25 puffs.
    emitter(child(scene, blast, "Flames", glm::vec3(0.0f, 0.3f, 0.0f)), 7u, kFlames).emit(kFlameCount);
    emitter(child(scene, blast, "Smoke", glm::vec3(0.0f, 0.5f, 0.0f)), 11u, kSmokePuff).emit(kSmokeCount);
}

} // namespace

ExplosionBox& PickupsAndHazardsBuilder::explosionBox(engine::Scene& scene, engine::Transform& parent,
                                                     const glm::vec3& at, std::size_t index, const Blast& blast) {
    static const std::shared_ptr<const engine::Mesh> crate =
        engine::MeshBuilder()
            .box(glm::vec3(kCrateSize), {0.72f, 0.12f, 0.08f, 1.0f})
            .box({kCrateSize + 0.02f, 0.22f, kCrateSize + 0.02f}, {0.95f, 0.78f, 0.1f, 1.0f})
            .box({0.22f, kCrateSize + 0.02f, kCrateSize + 0.02f}, {0.95f, 0.78f, 0.1f, 1.0f})
            .build();
    static const auto crateLook = glowing(Color::white(), {0.12f, 0.02f, 0.0f, 1.0f});
    GameObject& box = scene.createObject("ExplosionBox " + std::to_string(index), &parent);
    // The crate's mesh is centred on its object, so it is raised by half its size, 0.6 metres, to
    // rest on the ground.
    box.transform().setPosition(at + glm::vec3(0.0f, 0.5f * kCrateSize, 0.0f));
    show(box, crate, crateLook);
    box.addComponent<engine::BoxCollider>().setSize(glm::vec3(kCrateSize));
    // A second, larger box acts as the trigger: 2.8 metres against the crate's 1.2, so it reaches
    // 0.8 metres beyond each face.
    auto& reach = box.addComponent<engine::BoxCollider>();
    reach.setSize(glm::vec3(kCrateReach));
    reach.setIsTrigger(true);
    auto& hazard = box.addComponent<ExplosionBox>();
    hazard.power = blast.power;
    hazard.explotionRadius = blast.radius;
    hazard.upwardForce = blast.upward;
    // Copied out of the caller's blast because the template keeps its function, and a captured
    // reference could outlive what it refers to.
    const float life = blast.life;
    hazard.explotionPrefab = engine::Template("Explosion", [life](GameObject& made) { blastEffect(made, life); });
    return hazard;
}

namespace {

// The open sea beyond the land's rectangle, in four strips; nearer in, the port keeps its own water.
void openSea(engine::Scene& scene, const WorldLayout& world) {
    const WorldLayout::Area land = world.land();
    // The volumes fill the height from the respawn level up to the sea's surface.
    const float reach = world.sea.reach, bottom = world.respawnBelow, top = world.sea.level;
    const glm::vec2 outerMin = land.min - glm::vec2(reach), outerMax = land.max + glm::vec2(reach);
    GameObject& sea = scene.createObject("OpenSea");
    // Corners are given as x and z, so the second component of each vec2 goes to the box's z. The
    // centres are world coordinates used as local ones, which holds while the sea object stays at
    // the origin.
    auto strip = [&](glm::vec2 min, glm::vec2 max) {
        auto& volume = sea.addComponent<engine::BoxCollider>();
        const glm::vec2 c = 0.5f * (min + max), s = max - min;
        volume.setSize({s.x, top - bottom, s.y});
        volume.setCenter({c.x, 0.5f * (top + bottom), c.y});
        volume.setIsTrigger(true);
    };
    // The first two strips run the full outer depth and take the corners; the last two cover just
    // the land's width, so none overlap. With land from 0 to 100 both ways and a reach of 50, the
    // first spans x -50 to 0 and z -50 to 150, the third x 0 to 100 and z -50 to 0.
    strip(outerMin, {land.min.x, outerMax.y});
    strip({land.max.x, outerMin.y}, outerMax);
    strip({land.min.x, outerMin.y}, {land.max.x, land.min.y});
    strip({land.min.x, land.max.y}, {land.max.x, outerMax.y});
    sea.addComponent<WaterTrigger>();
}

} // namespace

// The regions' objects must exist before this runs, as pickups are parented to them and their
// water is looked up by name.
void PickupsAndHazardsBuilder::build(engine::Scene& scene, const WorldLayout& layout, const ComponentsLoader& regions,
                                     const std::string& file) {
    const Placed placed = read(ContentReader::load(file), layout);
    engine::Transform& countryside = scene.createObject("Pickups").transform();
    // The first region in layout order that contains the point wins; a point in none goes under
    // the common object.
    auto holder = [&](const glm::vec3& at) -> engine::Transform& {
        for (const WorldLayout::Region& region : layout.regions)
            if (region.contains(at)) return regions.Region(region.type)->transform();
        return countryside;
    };
    for (std::size_t i = 0; i < placed.gold.size(); ++i)
        goldPickup(scene, holder(placed.gold[i]), placed.gold[i], static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < placed.crates.size(); ++i)
        explosionBox(scene, holder(placed.crates[i]), placed.crates[i], i, placed.blast);
    // A region without a child of that name has no water of its own and is passed over.
    for (const WorldLayout::Region& region : layout.regions)
        if (engine::Transform* water = regions.Region(region.type)->transform().find("WaterVolume"))
            water->gameObject().addComponent<WaterTrigger>();
    openSea(scene, layout);
}
