/*
 * Assembles the garage scene in one pass: the closed room, a platform carrying the catalogue's
 * bikes, a set of virtual cameras and then the menus. Each step feeds a later one. The bikes' root
 * is what the cameras follow, the cameras yield the two close-ups that the menu controller
 * switches to, and that controller also receives the Selector. Layout buttons find their actions
 * in a shared table of operations, which gets its entries before the first layout is built.
 */
#include "game/scenes/GarageSceneBuilder.h"
#include "game/scenes/ShopPanelsBuilder.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/OrbitRig.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/bike/BikeBuilder.h"
#include "game/core/Tags.h"
#include "game/dev/TakeScreen.h"
#include "game/garage/BikeBrowseInput.h"
#include "game/garage/BikeCatalogue.h"
#include "game/garage/GarageLevelButton.h"
#include "game/garage/InstatiateBtn.h"
#include "game/garage/Selector.h"
#include "game/garage/Turntable.h"
#include "game/garage/UIManager.h"
#include "game/quests/QuestCatalogue.h"
#include "game/riding/BikeControl.h"
#include "game/riding/LimitCameraRotation.h"
#include "game/ui/RateUsMenu.h"
#include "game/world/GroundBuilder.h"

namespace {

constexpr const char* kNoticeFile = "ui/notice.json";
constexpr const char* kLayoutFile = "ui/garage.json";
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.motoroam.game";
constexpr int kOrbitPriority = 10;
// At rest this is 11 minus the raise, and raised it is 11 against the orbit's 10. The close-ups
// rest below the orbit only while the raise is greater than 1.
constexpr int kCloseUpPriority = kOrbitPriority - UIManager::kCameraRaise + 1; // raised, it tops the orbit
constexpr glm::vec3 kPaintFocusShift{-0.75f, 0.3f, 0.95f};

void lamp(engine::Scene& scene, glm::vec3 at, float intensity) {
    engine::GameObject& object = scene.createObject("Lamp");
    object.transform().setPosition(at);
    auto& light = object.addComponent<engine::Light>();
    light.type = engine::Light::Type::Point;
    light.color = {1.0f, 0.93f, 0.82f, 1.0f};
    light.intensity = intensity;
    light.range = 14.0f;
}

void room(engine::Scene& scene) {
    const engine::Color floor{0.22f, 0.23f, 0.26f, 1}, wall{0.46f, 0.44f, 0.42f, 1}, trim{0.85f, 0.45f, 0.1f, 1};
    // Boxes are given as centre and size, and the numbers close the room: the floor's top is at 0,
    // the walls run from 0 to 8 and the ceiling's underside is at 8.2 - 0.2 = 8. Moving one
    // surface means moving its neighbours.
    GroundBuilder::box(scene, "Floor", {0, -0.5f, 0}, {24, 1, 24}, Tags::Street, floor);
    GroundBuilder::box(scene, "BackWall", {0, 4, 8}, {24, 8, 0.4f}, Tags::Untagged, wall);
    GroundBuilder::box(scene, "LeftWall", {-8, 4, 0}, {0.4f, 8, 24}, Tags::Untagged, wall);
    GroundBuilder::box(scene, "RightWall", {8, 4, 0}, {0.4f, 8, 24}, Tags::Untagged, wall);
    GroundBuilder::box(scene, "FrontWall", {0, 4, -8}, {24, 8, 0.4f}, Tags::Untagged, wall);
    GroundBuilder::box(scene, "Ceiling", {0, 8.2f, 0}, {24, 0.4f, 24}, Tags::Untagged, {0.3f, 0.3f, 0.32f, 1});
    // The back wall's inner face is at 8 - 0.2 = 7.8 and the stripe spans 7.7 to 7.8, so it stands
    // out from the wall instead of sharing its surface and flickering.
    GroundBuilder::box(scene, "Stripe", {0, 1.2f, 7.75f}, {16, 0.25f, 0.1f}, Tags::Untagged, trim);
    lamp(scene, {0, 6.5f, 0}, 2.5f);
    lamp(scene, {-4, 4, -4}, 0.6f);
    lamp(scene, {4, 4, -4}, 0.6f);
    engine::GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({60, 30, 0});
    auto& light = sun.addComponent<engine::Light>();
    light.type = engine::Light::Type::Directional;
    light.intensity = 0.5f;
}

// Makes one virtual camera that both follows and looks at the given transform, from the given
// offset. Which view is shown depends on priority alone, so the caller picks a value relative to
// kOrbitPriority.
engine::VirtualCamera& viewpoint(engine::Scene& scene, const char* name, int priority, glm::vec3 offset,
                                 engine::Transform& bike) {
    engine::GameObject& object = scene.createObject(name);
    auto& view = object.addComponent<engine::VirtualCamera>();
    view.setPriority(priority);
    // The same angle as the real GarageCamera, so the view does not zoom when the shown camera
    // changes.
    view.fieldOfView = 45.0f;
    view.follow = bike;
    view.lookAt = bike;
    view.followOffset = offset;
    return view;
}

// The real camera shows the highest virtual one: the orbit the player spins by default; the play
// and paint menus raise their close-ups above it.
struct GarageViews {
    // These pointers only carry the components from cameras() to menus(), which dereferences both
    // without a test, so neither may be null.
    engine::VirtualCamera* play;
    engine::VirtualCamera* repaint;
};

GarageViews cameras(engine::Scene& scene, engine::Transform& bike) {
    engine::GameObject& real = scene.createObject("GarageCamera");
    real.addComponent<engine::Camera>().fieldOfView = 45.0f;
    real.addComponent<engine::AudioListener>();
    real.addComponent<engine::CameraBrain>();

    engine::VirtualCamera& orbit = viewpoint(scene, "OrbitView", kOrbitPriority, {0, 1.4f, -5.8f}, bike);
    auto& rig = orbit.gameObject().addComponent<engine::OrbitRig>();
    // Radius and height repeat the 5.8 and 1.4 of the offset given to this view above; change them
    // together. The side walls' inner faces are 7.8 from the centre, so a radius of 5.8 keeps the
    // orbit inside the room.
    rig.radius = 5.8f;
    rig.height = 1.4f;
    rig.setYaw(210.0f);
    // The paint view looks past the bike's left, so the bike stands clear of the panel on the left.
    engine::GameObject& paintFocus = scene.createObject("RepaintFocus");
    // The position is read once, so the bike root has to be in place before cameras() runs. The
    // focus has no parent and stays put while the platform turns; a shift along the room's axes is
    // therefore enough.
    paintFocus.transform().setPosition(bike.position() + kPaintFocusShift);
    GarageViews views{
        &viewpoint(scene, "PlayCamera", kCloseUpPriority, {4.4f, 1.5f, 3.4f}, bike),
        &viewpoint(scene, "RepaintCamera", kCloseUpPriority, {-3.8f, 1.4f, -1.6f}, paintFocus.transform())};
    scene.createObject("CameraSpin").addComponent<LimitCameraRotation>();
    return views;
}

// One button of the level list, in the look the layout gives level buttons; InstatiateBtn names,
// numbers and labels the copies.
engine::Template levelButton(const engine::ContentReader& look) {
    engine::Color color = look["color"].color();
    color.a = look.number("alpha", 1.0f);
    const std::string sprite = look["sprite"].text();
    const int fontSize = look["fontSize"].integer();
    // The look is captured by value because the template makes its copies later, when the reader
    // that menus() loaded may be gone.
    return engine::Template("LevelButton", [color, sprite, fontSize](engine::GameObject& root) {
        root.addComponent<engine::UiRect>();
        auto& face = root.addComponent<engine::Image>();
        face.setColor(color);
        face.setSprite(sprite);
        // The body runs once per copy, so each button's listener holds the handle of its own
        // GarageLevelButton and sets that level's index.
        engine::Handle<GarageLevelButton> level(root.addComponent<GarageLevelButton>());
        root.addComponent<engine::Button>().onClick().addListener([level] {
            if (level) level->SetLevelIndex();
        });
        engine::GameObject& caption = root.scene().createObject("Label", &root.transform());
        // The anchors stretch the label over the whole button. It must not be a raycast target, or
        // it would take the touches meant for the button beneath it.
        caption.addComponent<engine::UiRect>().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        auto& label = caption.addComponent<engine::Text>();
        label.setFontSize(fontSize);
        label.setRaycastTarget(false);
    });
}

// The menus come from the garage's layout; its buttons call the menu controller.
void menus(engine::Scene& scene, Selector& selector, const GarageViews& views) {
    engine::GameObject& menu = scene.createObject("GarageMenuManager");
    UIManager& manager = menu.addComponent<UIManager>();
    engine::UiOperations operations;
    // The table has to be filled before the layout is built with it; the shop panels and the
    // notices are then given the same table.
    UIManager::AddOperations(operations);
    // The file is kept after the layout is built because the level button's look is read from it
    // further down.
    const engine::ContentReader file = engine::ContentReader::load(kLayoutFile);
    const engine::UiLayout layout = engine::LayoutBuilder::build(scene, file, operations);
    manager.Bind(layout);
    ShopPanelsBuilder::build(scene, operations, manager); // upgrades, paint and settings, above the menus
    // The notices (a purchase short of money, no video ready) show above every panel they answer.
    const engine::UiLayout notices = engine::LayoutBuilder::build(scene, kNoticeFile, operations);
    manager.noMoney = notices.object("noMoney");
    manager.noVideo = notices.object("noVideo");
    manager.selector = selector;
    manager.playCamera = *views.play;
    manager.repaintCamera = *views.repaint;
    // This function does not assign rateUs itself, so it must already be set when this line runs;
    // keep the line after the binding and building steps above.
    manager.rateUs->googlePlayLink = kStorePage;
    menu.addComponent<BikeBrowseInput>().swipeArea = layout.get<engine::Image>("bikeSwipeArea");
    auto& levels = menu.addComponent<InstatiateBtn>();
    levels.prefBtn = levelButton(file["levelButton"]);
    levels.list = layout.object("levelGrid").transform();
    levels.tasksPerType = InstatiateBtn::CareerTasks(QuestCatalogue::load());
}

} // namespace

void GarageSceneBuilder::build(engine::Scene& scene) {
    scene.addService<engine::RenderSettings>().fog = false;
    room(scene);

    engine::GameObject& platform = scene.createObject("Turntable");
    platform.addComponent<Turntable>();
    engine::GameObject& disc = scene.createObject("Disc", &platform.transform());
    disc.transform().setLocalPosition({0, 0.05f, 0});
    disc.addComponent<engine::MeshRenderer>(
        engine::MeshBuilder().cylinder(2.2f, 0.1f, 48, {0.12f, 0.12f, 0.14f, 1}).build());

    // The holder carries only the Selector. The bikes hang under BikeRoot, which is a child of the
    // platform and not of the holder, so they turn with the Turntable.
    engine::GameObject& holder = scene.createObject("BikeSelector");
    engine::GameObject& root = scene.createObject("BikeRoot", &platform.transform());
    root.transform().setLocalPosition({0, 0.62f, 0}); // wheels hanging at full travel touch the disc
    for (const BikeEntry& entry : BikeCatalogue::bikes()) {
        engine::GameObject& bike = BikeBuilder::build(scene, entry, &root.transform());
        // On show, not to be ridden: it stands where it is put and turns with the platform.
        bike.getComponent<engine::Rigidbody>()->setIsKinematic(true);
        // Both lookups are used without a null test, so BikeBuilder has to put the Rigidbody and
        // the BikeControl on the very object it returns.
        bike.getComponent<BikeControl>()->activeControl = false;
    }
    auto& selector = holder.addComponent<Selector>();
    selector.BikeRoot = root.transform();
    // This angle and the orbit's starting yaw of 210 together make the opening view; changing one
    // alone shows the bikes from another side.
    selector.rotationAngle = {0, 60, 0}; // three-quarter view from the orbit's start

    // The cameras are built first, as an argument, and by now BikeRoot stands at its final height,
    // which the paint focus is measured from.
    menus(scene, selector, cameras(scene, root.transform()));
    // Screen captures on S live here only: in the world S is the brake.
    scene.createObject("Garage").addComponent<TakeScreen>();
}
