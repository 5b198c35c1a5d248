/*
 * Builds the common part of a riding scene and returns its GameManager, so the caller can go on to
 * fill in what is particular to its scene. The order matters: the bikes and their Selector come
 * first, then the two cameras, then the HUD, which is wired to both. The manager is created last,
 * after the HUD's buttons are already bound, so the buttons that need it look it up when pressed.
 * Controls reach their targets through named operations that the layout file refers to.
 */
#include "game/scenes/RideBuilder.h"

#include "engine/audio/AudioListener.h"
#include "engine/content/ContentReader.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/Layers.h"
#include "game/dev/DeveloperMoney.h"
#include "game/garage/BikeCatalogue.h"
#include "game/garage/Selector.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "game/riding/CameraFollow.h"
#include "game/riding/KeyboardBinds.h"
#include "game/save/SaveSystem.h"
#include "game/ui/ExitButton.h"
#include "game/ui/ManualGearKeys.h"
#include "game/ui/MinimapFrame.h"
#include "game/ui/TouchLayoutMirror.h"
#include "game/ui/UI_GamePlayScene.h"

namespace {

// Turns a plain SpawnPoint into a scene object the manager can refer to. Only the heading is taken
// from the point; pitch and roll are zero.
engine::GameObject& spawnObject(engine::Scene& scene, const std::string& name, const SpawnPoint& point,
                                engine::Transform* parent) {
    engine::GameObject& object = scene.createObject(name, parent);
    object.transform().setPositionAndRotation(point.position, engine::math::euler(0.0f, point.yaw, 0.0f));
    return object;
}

// What the chase camera keeps the rider in sight past: the world's solids, not the bike and rider
// themselves nor the traffic cars that pass between.
std::uint32_t lineOfSightMask() {
    // Each layer owns one bit, and the shift binds tighter than the bitwise or, so no brackets are
    // needed. If the three layers were 8, 9 and 10, the set would be 0x700 and the result all
    // layers without those bits.
    std::uint32_t passThrough = 1u << Layers::Bike | 1u << Layers::Rider | 1u << engine::TrafficCar::kLayer;
    return engine::PhysicsWorld::kAllLayers & ~passThrough;
}

} // namespace

GameManager& RideBuilder::build(engine::Scene& scene, const SpawnPoint& standard,
                                const std::vector<SpawnPoint>& spawnpoints) {
    engine::GameObject& holder = scene.createObject("BikeSelector");
    engine::GameObject& root = scene.createObject("BikeRoot", &holder.transform());
    // The root takes the standard point's position and the Selector below takes its yaw, so the
    // bikes and the StandardSpawnPoint object agree on one starting place.
    root.transform().setPosition(standard.position);
    for (const BikeEntry& entry : BikeCatalogue::bikes()) BikeBuilder::build(scene, entry, &root.transform());
    auto& selector = holder.addComponent<Selector>();
    selector.BikeRoot = root.transform();
    selector.rotationAngle = {0.0f, standard.yaw, 0.0f};

    engine::GameObject& cameraObject = scene.createObject("MainCamera");
    cameraObject.addComponent<engine::Camera>();
    cameraObject.addComponent<engine::AudioListener>();
    auto& bikeCamera = cameraObject.addComponent<BikeCamera>();
    bikeCamera.lineOfSightMask = lineOfSightMask();

    engine::GameObject& minimap = scene.createObject("MinimapCamera");
    minimap.transform().setPosition({0.0f, 120.0f, 0.0f});
    auto& map = minimap.addComponent<engine::Camera>();
    map.orthographic = true;
    map.orthographicSize = 60.0f;
    map.depth = 1.0f;
    map.shadows = false;
    map.detailScale = 0.3f; // streets and blocks: props are a few pixels from up there
    map.fog = false;        // a map, not a view into the distance
    // At 60 frames a second, an interval of 3 means about 20 map redraws a second.
    map.redrawInterval = 3; // it changes little from one frame to the next
    minimap.addComponent<CameraFollow>();
    addHud(scene, bikeCamera, map); // the minimap draws inside its frame on the HUD

    scene.createObject("KeyboardBinds").addComponent<KeyboardBinds>();
    scene.createObject("DeveloperMoney").addComponent<DeveloperMoney>();
    addSun(scene);

    engine::GameObject& managerObject = scene.createObject("GameManager");
    engine::GameObject& spawnRoot = scene.createObject("SpawnPoints");
    auto& manager = managerObject.addComponent<GameManager>();
    manager.standartSpawnPoint = spawnObject(scene, "StandardSpawnPoint", standard, &spawnRoot.transform());
    // Names and list positions follow the caller's order, so spawnpoints[0] becomes SpawnPoint0
    // and stays first. An empty vector leaves the manager with the standard point alone.
    for (std::size_t i = 0; i < spawnpoints.size(); ++i)
        manager.spawnpoints.emplace_back(
            spawnObject(scene, "SpawnPoint" + std::to_string(i), spawnpoints[i], &spawnRoot.transform()));
    return manager;
}

void RideBuilder::addHud(engine::Scene& scene, BikeCamera& camera, engine::Camera& minimap) {
    auto& exit = scene.createObject("ExitButton").addComponent<ExitButton>();
    engine::Handle<ExitButton> handle(exit);
    auto& ui = scene.createObject("UI_GamePlayScene").addComponent<UI_GamePlayScene>();
    engine::UiOperations operations;
    operations.add("ChangeLevel", [handle] { handle->ChangeLevel(); });
    // All operations must be in the table before the layout is built with it, since the layout's
    // controls are tied to them by name.
    addBikeControls(operations, ui, camera);
    UI_GamePlayScene::AddOperations(operations);
    const engine::ContentReader hudFile = engine::ContentReader::load("ui/ride.json");
    const engine::UiLayout hud = engine::LayoutBuilder::build(scene, hudFile, operations);
    // The saved choice is read once, while the HUD is being built. Which elements change sides is
    // decided by the list of names in the layout file, not here.
    if (SaveSystem::CreateOrGetControlSaves().leftHanded) {
        std::vector<std::string> mirrored;
        for (const engine::ContentReader& name : hudFile["leftHandedMirror"].items()) mirrored.push_back(name.text());
        TouchLayoutMirror::mirror(hud, mirrored);
    }
    // The values are matched by position, so their order must follow the fields of BikeUI, and the
    // names must exist in ui/ride.json with these component types.
    camera.BikeUI = {hud.get<engine::Image>("barShiftGUI"), hud.get<engine::Text>("speedText"),
                     hud.get<engine::Text>("GearText"), hud.get<engine::Slider>("speedSlider")};
    hud.object("minimapFrame").addComponent<MinimapFrame>().camera = minimap;
    // Both panels are assigned ahead of Bind, so they are in place when it runs.
    ui.controlPanel = hud.object("controlPanel");
    ui.steerButtons = hud.object("steerButtons");
    hud.object("manualGearPanel").addComponent<ManualGearKeys>();
    ui.Bind(hud);
}

// The listeners run long after this function returns, so they capture handles to the HUD component
// and the camera rather than the reference parameters.
void RideBuilder::addBikeControls(engine::UiOperations& operations, UI_GamePlayScene& ui, BikeCamera& camera) {
    engine::Handle<UI_GamePlayScene> controls(ui);
    engine::Handle<BikeCamera> bikeCamera(camera);
    // Held while a thumb is on them: the value of the control, then 0 when it lifts.
    operations.addHeld("AddForceUp", [controls](float force) { controls->AddForceUp(force); });
    operations.addHeld("AddForceDown", [controls](float force) { controls->AddForceDown(force); });
    operations.addHeld("AddForceSteer", [controls](float force) { controls->AddForceSteer(force); });
    // Braking is on or off, so the held number is reduced to a flag: 1 gives true, the 0 sent on
    // lifting gives false, and any other non-zero value also counts as pressed.
    operations.addHeld("AddBrakeForce", [controls](float held) { controls->AddBrakeForce(held != 0.0f); });
    operations.addHeld("BikeShift", [bikeCamera](float held) { bikeCamera->BikeShift(held != 0.0f); });
    operations.add("CameraSwitch", [bikeCamera] { bikeCamera->CameraSwitch(); });
    operations.add("PoliceLightSwitch", [bikeCamera] { bikeCamera->PoliceLightSwitch(); });
    // The bike is looked up at each press. It cannot be captured here, because build() adds the
    // GameManager only after the HUD, and this way the shift goes to whichever bike is current.
    // One must be set by the time the button is used.
    operations.add("ShiftUp", [] { GameManager::Instance().currentBike->ShiftUp(); });
    operations.add("ShiftDown", [] { GameManager::Instance().currentBike->ShiftDown(); });
}

void RideBuilder::addSun(engine::Scene& scene) {
    engine::GameObject& sun = scene.createObject("Sun");
    // A directional light shines the same way everywhere, so only its angles are set and its
    // position does not matter.
    sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.type = engine::Light::Type::Directional;
    light.color = {1.0f, 0.96f, 0.88f, 1.0f};
    light.intensity = 1.1f;
}
