#include "game/scenes/RideBuilder.h"

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/audio/AudioListener.h"
#include "game/ui/ExitButton.h"
#include "game/core/GameManager.h"
#include "game/dev/DeveloperMoney.h"
#include "game/garage/BikeCatalogue.h"
#include "game/garage/Selector.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/CameraFollow.h"
#include "game/riding/KeyboardBinds.h"
#include "game/bike/BikeBuilder.h"
#include "game/ui/MenuButton.h"

namespace {

engine::GameObject& spawnObject(engine::Scene& scene, const std::string& name, const SpawnPoint& point,
                                engine::Transform* parent) {
    engine::GameObject& object = scene.createObject(name, parent);
    object.transform().setPositionAndRotation(point.position, engine::math::euler(0.0f, point.yaw, 0.0f));
    return object;
}

engine::UiRect& place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& rect = object.addComponent<engine::UiRect>();
    rect.setAnchors(anchor, anchor);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

} // namespace

GameManager& RideBuilder::build(engine::Scene& scene, const SpawnPoint& standard,
                                const std::vector<SpawnPoint>& spawnpoints) {
    engine::GameObject& holder = scene.createObject("BikeSelector");
    engine::GameObject& root = scene.createObject("BikeRoot", &holder.transform());
    root.transform().setPosition(standard.position);
    for (const BikeEntry& entry : BikeCatalogue::bikes()) BikeBuilder::build(scene, entry, &root.transform());
    auto& selector = holder.addComponent<Selector>();
    selector.BikeRoot = root.transform();
    selector.rotationAngle = {0.0f, standard.yaw, 0.0f};

    engine::GameObject& cameraObject = scene.createObject("MainCamera");
    cameraObject.addComponent<engine::Camera>();
    cameraObject.addComponent<engine::AudioListener>();
    auto& bikeCamera = cameraObject.addComponent<BikeCamera>();
    addHud(scene, bikeCamera);

    engine::GameObject& minimap = scene.createObject("MinimapCamera");
    minimap.transform().setPosition({0.0f, 120.0f, 0.0f});
    auto& map = minimap.addComponent<engine::Camera>();
    map.orthographic = true;
    map.orthographicSize = 60.0f;
    map.depth = 1.0f;
    map.viewport = {0.77f, 0.64f, 0.21f, 0.33f};
    map.shadows = false;
    map.detailScale = 0.3f; // streets and blocks: props are a few pixels from up there
    map.fog = false;        // a map, not a view into the distance
    minimap.addComponent<CameraFollow>();

    scene.createObject("KeyboardBinds").addComponent<KeyboardBinds>();
    scene.createObject("DeveloperMoney").addComponent<DeveloperMoney>();
    addSun(scene);

    engine::GameObject& managerObject = scene.createObject("GameManager");
    engine::GameObject& spawnRoot = scene.createObject("SpawnPoints");
    auto& manager = managerObject.addComponent<GameManager>();
    manager.standartSpawnPoint = spawnObject(scene, "StandardSpawnPoint", standard, &spawnRoot.transform());
    for (std::size_t i = 0; i < spawnpoints.size(); ++i)
        manager.spawnpoints.emplace_back(spawnObject(scene, "SpawnPoint" + std::to_string(i), spawnpoints[i], &spawnRoot.transform()));
    return manager;
}

void RideBuilder::addHud(engine::Scene& scene, BikeCamera& camera) {
    engine::GameObject& canvas = scene.createObject("RideHud");
    canvas.addComponent<engine::Canvas>();
    auto& hudRect = canvas.addComponent<engine::UiRect>();
    hudRect.setAnchors({0, 0}, {1, 1});

    engine::GameObject& dial = scene.createObject("Speedometer", &canvas.transform());
    place(dial, {1, 0}, {-230, 150}, {360, 220});
    dial.addComponent<engine::Image>().setColor({0.05f, 0.06f, 0.08f, 0.55f});

    engine::GameObject& speed = scene.createObject("SpeedText", &dial.transform());
    place(speed, {0.5f, 0.5f}, {-30, 20}, {220, 110});
    auto& speedText = speed.addComponent<engine::Text>();
    speedText.setFontSize(96);
    speedText.setText("0");

    engine::GameObject& gear = scene.createObject("GearText", &dial.transform());
    place(gear, {0.5f, 0.5f}, {125, 25}, {80, 90});
    auto& gearText = gear.addComponent<engine::Text>();
    gearText.setFontSize(72);
    gearText.setText("N");

    engine::GameObject& revs = scene.createObject("RevBar", &dial.transform());
    place(revs, {0.5f, 0.5f}, {0, -55}, {320, 22});
    revs.addComponent<engine::Image>().setColor({0.15f, 0.15f, 0.18f, 0.9f});
    engine::GameObject& revFill = scene.createObject("RevFill", &revs.transform());
    place(revFill, {0, 0}, {0, 0}, {0, 0});
    revFill.addComponent<engine::Image>().setColor({1.0f, 0.45f, 0.1f, 1.0f});
    auto& revSlider = revs.addComponent<engine::Slider>();
    revSlider.setMinValue(-50.0f);
    revSlider.setMaxValue(225.0f);
    revSlider.setFillRect(revFill.getComponent<engine::UiRect>());

    engine::GameObject& boost = scene.createObject("BoostBar", &dial.transform());
    place(boost, {0.5f, 0.5f}, {0, -90}, {320, 14}).setPivot({0, 0.5f});
    boost.getComponent<engine::UiRect>()->setAnchoredPosition({-160, -90});
    auto& boostImage = boost.addComponent<engine::Image>();
    boostImage.setColor({0.2f, 0.7f, 1.0f, 1.0f});

    camera.BikeUI = {boostImage, speedText, gearText, revSlider};

    auto& exit = scene.createObject("ExitButton").addComponent<ExitButton>();
    engine::Handle<ExitButton> handle(exit);
    MenuButton::make(canvas, "ChangeLevel", "GARAGE", {0, 1}, {150, -70}, {240, 90}, [handle] { handle->ChangeLevel(); });
}

void RideBuilder::addSun(engine::Scene& scene) {
    engine::GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.type = engine::Light::Type::Directional;
    light.color = {1.0f, 0.96f, 0.88f, 1.0f};
    light.intensity = 1.1f;
}
