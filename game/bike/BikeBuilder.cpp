/*
 * Builds a whole bike as a tree of objects from one catalogue entry: physics on the root, and
 * under it the visible body, wheels, rider, lights, sounds and particles. build() applies the
 * tuning first, because the wheel radius read from it sizes the model, the wheel colliders and the
 * rider. buildBody() makes the visible parts, and build() then wires their transforms into the
 * riding and animation components. The paint materials are shared between the renderers and
 * BikeSettings, so a new colour set on one shows on the bike.
 */
#include "game/bike/BikeBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/services/ServiceRegistry.h"
#include "game/bike/BikeModel.h"
#include "game/bike/BikeTuning.h"
#include "game/bike/RiderBuilder.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/garage/BikeSettings.h"
#include "game/riding/BikeAnimation.h"
#include "game/riding/BikeControl.h"
#include "game/riding/FlashingLights.h"

namespace {

using engine::GameObject;
using engine::Transform;

// At top speed the bike covers more than a wall's thickness in one physics step: past a quarter
// of a metre a step it is swept as a ball about its centre of mass, clear of the road and inside
// the hull.
constexpr float kSweepAbove = 0.25f;
// Just under half the hull's width of 0.34, so the ball does not stick out at the sides.
constexpr float kSweepRadius = 0.15f;

GameObject& child(GameObject& parent, const std::string& name, glm::vec3 position) {
    GameObject& object = parent.scene().createObject(name, &parent.transform());
    object.transform().setLocalPosition(position);
    return object;
}

void show(GameObject& object, std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    object.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// Each call makes a separate material, so recolouring one bike leaves the others alone.
std::shared_ptr<engine::Material> material(const engine::Color& color) {
    auto made = std::make_shared<engine::Material>();
    made->color = color;
    return made;
}

// Every source starts at volume 0. Loops play from the start, unheard until their volume is
// raised; one-shots wait to be played, and need a volume set before they can be heard.
engine::Handle<engine::AudioSource> sound(GameObject& root, const char* name, const char* clip, bool loop) {
    auto& source = child(root, name, {0, 0.3f, 0}).addComponent<engine::AudioSource>();
    source.setClip(engine::ServiceRegistry::current().clips().get(clip));
    source.setLoop(loop);
    source.setSpatialBlend(1.0f);
    source.setVolume(0.0f);
    source.setPlayOnAwake(loop);
    return source;
}

engine::Light& light(GameObject& parent, const char* name, glm::vec3 at, engine::Light::Type type, engine::Color color,
                     float intensity, float range) {
    auto& made = child(parent, name, at).addComponent<engine::Light>();
    made.type = type;
    made.color = color;
    made.intensity = intensity;
    made.range = range;
    return made;
}

engine::ParticleEmitter& flames(GameObject& parent, const char* name, glm::vec3 at) {
    GameObject& object = child(parent, name, at);
    object.transform().setLocalRotation(engine::math::euler(0, 180, 0)); // out of the pipe, backwards
    auto& emitter = object.addComponent<engine::ParticleEmitter>();
    // No flames come out until the rate is raised.
    emitter.rate = 0.0f;
    emitter.color = {1.0f, 0.55f, 0.1f, 1.0f};
    emitter.startSize = 0.12f;
    emitter.growth = 0.2f;
    emitter.lifetime = 0.15f;
    emitter.speed = 4.0f;
    emitter.spread = 8.0f;
    return emitter;
}

// The function captures nothing, so the template does not depend on anything local to this call.
engine::Template wheelSmoke() {
    return engine::Template("WheelParticle", [](GameObject& root) {
        auto& emitter = root.addComponent<engine::ParticleEmitter>();
        emitter.emitting = false;
        emitter.rate = 40.0f;
        emitter.startSize = 0.25f;
        emitter.growth = 4.0f;
        emitter.lifetime = 0.9f;
        emitter.speed = 1.2f;
        emitter.spread = 40.0f;
        emitter.gravity = -0.05f;
    });
}

// One entry for each ground tag. All four share the skid clip, and the three loose grounds share a
// rolling clip too, so those differ only in tag and particle colour.
std::vector<HitGround> grounds() {
    engine::ClipLibrary& clips = engine::ServiceRegistry::current().clips();
    auto ground = [&clips](const char* tag, bool loose, const char* rolling, engine::Color color) {
        HitGround entry;
        entry.tag = tag;
        entry.grounded = loose;
        entry.brakeSound = clips.get("skid");
        entry.groundSound = clips.get(rolling);
        entry.brakeColor = color;
        return entry;
    };
    return {ground(Tags::Street, false, "rolling_street", {0.8f, 0.8f, 0.8f, 0.7f}),
            ground(Tags::Dirt, true, "rolling_dirt", {0.55f, 0.42f, 0.3f, 0.8f}),
            ground(Tags::Grass, true, "rolling_dirt", {0.42f, 0.5f, 0.28f, 0.8f}),
            ground(Tags::Sand, true, "rolling_dirt", {0.85f, 0.75f, 0.55f, 0.8f})};
}

// The rim is a child of the tyre's object, so turning the returned object spins both and leaves
// the axle above it still.
GameObject& wheel(GameObject& axle, const char* name, const BikeModelParts& model, const BikeLook& look) {
    GameObject& visible = child(axle, name, glm::vec3(0.0f));
    show(visible, model.tyre, look.bare);
    show(child(visible, "Rim", glm::vec3(0.0f)), model.paintedRim, look.rim);
    return visible;
}

void crashCarrier(GameObject& wheel, float radius) {
    auto& own = wheel.addComponent<engine::SphereCollider>(); // carries the bike while it lies crashed
    own.setRadius(radius);
    // Off at first, so the wheel makes no contact through this collider until it is enabled.
    own.setEnabled(false);
}

} // namespace

BikeBody BikeBuilder::buildBody(GameObject& mainBody, const BikeModelParts& model, const BikeLook& look) {
    // This undoes the offset build() gives mainBody, half a wheelbase back, so the shell's origin
    // falls on the root's while it still pivots about the rear axle.
    GameObject& shell = child(mainBody, "Model", {0, 0, BikeModel::kHalfWheelbase});
    show(shell, model.paintedBody, look.body);
    show(child(shell, "Bare", glm::vec3(0.0f)), model.bareBody, look.bare);
    const float headY = model.headHeight;
    GameObject& handlebar = child(mainBody, "Handlebar", {0, headY, 2.0f * BikeModel::kHalfWheelbase - 0.2f});
    show(handlebar, model.handlebar, look.bare);
    // Cancels the handlebar's height and its 0.2 setback, which puts the front axle exactly one
    // wheelbase ahead of the rear one and level with it. As a child of the handlebar it turns with
    // the steering.
    GameObject& axleFront = child(handlebar, "AxleFront", {0, -headY, 0.2f});
    GameObject& axleBack = child(mainBody, "AxleBack", glm::vec3(0.0f));
    // Filled by position: all six are objects of the same type, so two swapped entries would still
    // compile.
    return {shell,
            handlebar,
            axleFront,
            axleBack,
            wheel(axleFront, "WheelFront", model, look),
            wheel(axleBack, "WheelBack", model, look)};
}

GameObject& BikeBuilder::build(engine::Scene& scene, const BikeEntry& entry, Transform* parent) {
    scene.beginBuild(); // the riding component wakes once every part below exists
    GameObject& root = scene.createObject(entry.name, parent);
    root.setTag(Tags::Player);
    root.setLayer(Layers::Bike);
    auto& body = root.addComponent<engine::Rigidbody>();
    // Starting values: BikeTuning::apply() below is handed the body too, and runs after them.
    body.setMass(220.0f);
    body.setSleepEnabled(false);
    body.setContinuousCollision(kSweepAbove, kSweepRadius);
    auto& hull = root.addComponent<engine::BoxCollider>();
    // With the centre below, the box spans -0.2 to 0.3 in height and -0.7 to 0.7 in length about
    // the root.
    hull.setSize({0.34f, 0.5f, 1.4f});
    hull.setCenter({0.0f, 0.05f, 0.0f}); // below the wheel holders, so a hard landing never buries them

    auto& bike = root.addComponent<BikeControl>();
    bike.activeControl = true;
    bike.bikeSetting.automaticGear = entry.automaticGear;
    BikeTuning::apply(entry.tuning, bike, body);
    // Read only after the tuning has been applied, so that the model, the crash colliders and the
    // rider all use the tuned radius.
    float radius = bike.bikeWheels.setting.Radius;
    BikeModelParts model = BikeModel::make(entry.style, radius);
    // Bare parts get a white material of their own, so repainting the body or the rims does not
    // tint them.
    const BikeLook look{material(entry.bodyColor), material(entry.wheelColor), material(engine::Color::white())};

    // The visible body pivots about the rear axle, so a wheelie lifts the front.
    GameObject& mainBody = child(root, "MainBody", {0, 0, -BikeModel::kHalfWheelbase});
    const BikeBody parts = buildBody(mainBody, model, look);
    GameObject& shell = parts.shell;
    GameObject& handlebar = parts.handlebar;
    crashCarrier(parts.wheelFront, radius);
    crashCarrier(parts.wheelBack, radius);
    // Under mainBody, so the rider tips back with the bike in a wheelie.
    GameObject& rider = child(mainBody, "Rider", {0, model.seatHeight + 0.08f, 0.55f});

    // Filled by position: both wheels, then both axles, front before back in each pair.
    bike.bikeWheels.wheels = {parts.wheelFront.transform(), parts.wheelBack.transform(), parts.axleFront.transform(),
                              parts.axleBack.transform()};
    bike.bikeSetting.MainBody = mainBody.transform();
    bike.bikeSetting.bikeSteer = handlebar.transform();
    bike.bikeSetting.bikerMan = rider.transform();
    bike.bikeSetting.hitGround = grounds();
    // The views hang from the root and not from mainBody, so a wheelie does not tilt them.
    bike.bikeSetting.cameraSwitchView = {child(root, "ViewHelmet", {0, 1.15f, 0.05f}).transform(),
                                         child(root, "ViewChase", {0, 0.9f, -2.2f}).transform()};

    // Comes after the body because it needs the handlebar's transform; the grips, event point and
    // crash sound it returns feed the animation below.
    RiderParts riderParts =
        RiderBuilder::build(rider, root, mainBody.transform(), handlebar.transform(), entry.bodyColor, radius);
    auto& animation = root.addComponent<BikeAnimation>();
    animation.myBike = root.transform();
    animation.player = rider.transform();
    animation.IKPoints = riderParts.grips;
    animation.eventPoint = riderParts.eventPoint;
    animation.crashSound = riderParts.crashSound;

    // Mounted on the handlebar, so the beam follows the steering.
    bike.bikeLights.frontLights.emplace_back(
        light(handlebar, "FrontLight", {0, 0.02f, 0.2f}, engine::Light::Type::Spot, {1, 0.96f, 0.85f, 1}, 3.0f, 35.0f));
    // Intensity 0 keeps the brake light dark until it is raised.
    bike.bikeLights.brakeLights.emplace_back(light(mainBody, "BrakeLight", {0, 0.48f, 0.02f},
                                                   engine::Light::Type::Point, {1, 0.05f, 0.05f, 1}, 0.0f,
                                                   1.2f)); // a glow, not a floodlight
    // Filled by position, so the order here decides which sound plays for what.
    bike.bikeSounds = {sound(root, "IdleEngine", "engine_idle", true),
                       sound(root, "LowEngine", "engine_low", true),
                       sound(root, "HighEngine", "engine_high", true),
                       sound(root, "Crash", "crash", false),
                       sound(root, "Nitro", "nitro", true),
                       sound(root, "Gear", "gear_click", false)};
    // sound() left these one-shots at volume 0, where they would play unheard. The engine loops
    // and the nitro stay silent here.
    bike.bikeSounds.lowCrash->setVolume(1.0f);
    bike.bikeSounds.switchGear->setVolume(0.6f);
    bike.bikeParticles.brakeParticlePrefab = wheelSmoke();
    // Two sources 0.02 apart in height on the same side of the shell, so they move with the body.
    bike.bikeParticles.shiftParticle1 = flames(shell, "Flame1", {0.17f, BikeModel::kWheelY + 0.14f, -0.72f});
    bike.bikeParticles.shiftParticle2 = flames(shell, "Flame2", {0.17f, BikeModel::kWheelY + 0.16f, -0.72f});

    if (entry.flashingLights) {
        auto& lights = root.addComponent<FlashingLights>();
        // Both flashing lights start dark, 0.12 to either side of the handlebar's middle.
        lights.red =
            light(handlebar, "FlashRed", {-0.12f, 0.22f, 0.0f}, engine::Light::Type::Point, {1, 0.05f, 0.05f, 1}, 0, 8);
        lights.blue =
            light(handlebar, "FlashBlue", {0.12f, 0.22f, 0.0f}, engine::Light::Type::Point, {0.1f, 0.3f, 1, 1}, 0, 8);
        lights.siren = sound(root, "Siren", "siren", true);
        // sound() makes every loop play from the start; at the volume set next, the siren would be
        // heard as soon as the bike appears.
        lights.siren->setPlayOnAwake(false);
        lights.siren->setVolume(0.8f);
    }

    // The catalogue's ratings, colours and materials go in before LoadFromStore() runs, so it
    // finds these fields already set.
    auto& settings = root.addComponent<BikeSettings>();
    settings.bikeData = entry.data;
    settings.speed = entry.baseSpeed;
    settings.offroad = entry.baseOffroad;
    settings.handling = entry.baseHandling;
    settings.bodyColor.material = look.body;
    settings.bodyColor.catalogueColor = entry.bodyColor;
    settings.wheelsColor.material = look.rim;
    settings.wheelsColor.catalogueColor = entry.wheelColor;
    settings.LoadFromStore(); // every scene's bike shows what the player bought, from the saves
    scene.endBuild();
    return root;
}
