/*
 * Puts the upgrade, paint and settings components on one shop object, then builds four layouts and
 * ties their controls to those components by name. The order matters: the components exist before
 * the operations that act on them, and the operations are registered before the layouts that are
 * built with them. The finished panels and components go to the menu controller last.
 */
#include "game/scenes/ShopPanelsBuilder.h"

#include "engine/audio/AudioMixer.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/garage/BikePaintShop.h"
#include "game/garage/BikeUpgrades.h"
#include "game/garage/UIManager.h"
#include "game/ui/ControlsMenu.h"
#include "game/ui/GameSettings.h"

#include <string>
#include <utility>

namespace {

void bindUpgradeLines(const engine::UiLayout& layout, BikeUpgrades& upgrades) {
    // Only the first entry spells out std::pair: it fixes the element type to which the braced
    // entries after it convert. Each holds a pointer, so the writes below reach the upgrade lines
    // inside `upgrades` itself.
    for (auto [line, name] : {std::pair{&upgrades.EngineUpgrade, "engine"},
                              {&upgrades.TurboUpgrade, "turbo"},
                              {&upgrades.TiresUpgrade, "tires"},
                              {&upgrades.TransmissionUpgrade, "transmission"},
                              {&upgrades.SuspensionUpgrade, "suspension"}}) {
        // The name is the prefix of the control names: "engine" looks up "engineLvlSlider",
        // "enginePriceText" and "engineLvlText". A control renamed in the layout must be renamed
        // here too.
        const std::string part = name;
        line->lvlSlider = layout.get<engine::Slider>(part + "LvlSlider");
        line->priceText = layout.get<engine::Text>(part + "PriceText");
        line->lvlText = layout.get<engine::Text>(part + "LvlText");
    }
}

// A settings list is its group's toggles in the order the layout gives them.
std::vector<engine::Handle<engine::Toggle>> listOf(engine::ToggleGroup& group) {
    std::vector<engine::Handle<engine::Toggle>> list;
    for (engine::Toggle* toggle : group.toggles()) list.emplace_back(toggle);
    return list;
}

void bindSettings(const engine::UiLayout& layout, GameSettings& settings) {
    settings.mainMixer = &engine::AudioMixer::main();
    settings.qualityGroup = layout.get<engine::ToggleGroup>("qualityGroup");
    settings.calculateMethod = layout.get<engine::ToggleGroup>("calculateMethod");
    settings.controlMethod = layout.get<engine::ToggleGroup>("controlMethod");
    // The lists come after the group lookups because each one dereferences its group's handle.
    settings.qualitySettingsList = listOf(*settings.qualityGroup);
    settings.counterSettingsList = listOf(*settings.calculateMethod);
    settings.controlsSettingsList = listOf(*settings.controlMethod);
    settings.audioSlider = layout.get<engine::Slider>("audioSlider");
    // Both slider listeners copy this handle and call through it without a check, so the settings
    // must still exist whenever a slider moves.
    engine::Handle<GameSettings> self(settings);
    settings.audioSlider->onValueChanged().addListener([self](float value) { self->SetVolume(value); });
    settings.renderScaleSlider = layout.get<engine::Slider>("renderScaleSlider");
    settings.renderScaleSlider->onValueChanged().addListener([self](float value) { self->SetRenderScale(value); });
    // The menu type is looked up at each call, so the answer follows the menu as it changes and no
    // menu instance is needed while binding.
    settings.settingsMenuOpen = [] { return UIManager::Instance().menuType == UIManager::MenuType::SETTINGS; };
}

} // namespace

void ShopPanelsBuilder::build(engine::Scene& scene, engine::UiOperations& operations, UIManager& menus) {
    engine::GameObject& shop = scene.createObject("GarageShop");
    auto& upgrades = shop.addComponent<BikeUpgrades>();
    auto& paint = shop.addComponent<BikePaintShop>();
    auto& settings = shop.addComponent<GameSettings>();
    // The layout passes the level as text, so "2" becomes 2. std::stoi throws on text that doesn't
    // begin with a number, so the argument has to be numeric.
    operations.addWithArgument("SetCurrentQualityLevel",
                               [settings = engine::Handle<GameSettings>(settings)](const std::string& level) {
                                   settings->SetCurrentQualityLevel(std::stoi(level));
                               });

    // The menu is passed as a lookup, not as an object, because the ControlsMenu component is
    // added further down, after the layouts have been built with these operations.
    ControlsMenu::AddOperations(operations, [] { return engine::findObjectOfType<ControlsMenu>(true); });

    const engine::UiLayout upgradeLayout = engine::LayoutBuilder::build(scene, "ui/upgrade.json", operations);
    bindUpgradeLines(upgradeLayout, upgrades);
    const engine::UiLayout paintLayout = engine::LayoutBuilder::build(scene, "ui/paint.json", operations);
    paint.picker = paintLayout.get<engine::ColorPicker>("picker");
    paint.bodyToggle = paintLayout.get<engine::Toggle>("bodyToggle");
    // The toggle's new value is ignored; the paint shop is only told that the painted part
    // changed.
    paint.bodyToggle->onValueChanged().addListener(
        [shop = engine::Handle<BikePaintShop>(paint)](bool) { shop->PaintedPartChanged(); });
    const engine::UiLayout settingsLayout = engine::LayoutBuilder::build(scene, "ui/settings.json", operations);
    bindSettings(settingsLayout, settings);
    const engine::UiLayout controlsLayout = engine::LayoutBuilder::build(scene, "ui/controls.json", operations);
    // The component sits on the panel it controls and is bound at once, as its controls exist only
    // after the layout is built.
    controlsLayout.object("controlsPanel").addComponent<ControlsMenu>().Bind(controlsLayout);

    menus.upgradeBikePanel = upgradeLayout.object("upgradeBikePanel");
    menus.repaintBikePanel = paintLayout.object("repaintBikePanel");
    menus.settingsPanel = settingsLayout.object("settingsPanel");
    menus.controlsPanel = controlsLayout.object("controlsPanel");
    menus.paintShop = paint;
    menus.gameSettings = settings;
}
