#include "game/scenes/ShopPanelsBuilder.h"

#include "engine/audio/AudioMixer.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/garage/BikePaintShop.h"
#include "game/garage/BikeUpgrades.h"
#include "game/garage/Selector.h"
#include "game/garage/ShopMenus.h"
#include "game/ui/GameSettings.h"

#include <string>
#include <utility>

namespace {

void bindUpgradeLines(const engine::UiLayout& layout, BikeUpgrades& upgrades) {
    for (auto [line, name] : {std::pair{&upgrades.EngineUpgrade, "engine"},
                              {&upgrades.TurboUpgrade, "turbo"},
                              {&upgrades.TiresUpgrade, "tires"},
                              {&upgrades.TransmissionUpgrade, "transmission"},
                              {&upgrades.SuspensionUpgrade, "suspension"}}) {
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

void bindSettings(const engine::UiLayout& layout, GameSettings& settings, engine::Handle<ShopMenus> menus) {
    settings.mainMixer = &engine::AudioMixer::main();
    settings.qualityGroup = layout.get<engine::ToggleGroup>("qualityGroup");
    settings.calculateMethod = layout.get<engine::ToggleGroup>("calculateMethod");
    settings.controlMethod = layout.get<engine::ToggleGroup>("controlMethod");
    settings.qualitySettingsList = listOf(*settings.qualityGroup);
    settings.counterSettingsList = listOf(*settings.calculateMethod);
    settings.controlsSettingsList = listOf(*settings.controlMethod);
    settings.audioSlider = layout.get<engine::Slider>("audioSlider");
    engine::Handle<GameSettings> self(settings);
    settings.audioSlider->onValueChanged().addListener([self](float value) { self->SetVolume(value); });
    settings.settingsMenuOpen = [menus] { return menus && menus->menuType == ShopMenus::MenuType::SETTINGS; };
}

engine::GameObject* objectNamed(engine::Scene& scene, const std::string& name) {
    for (engine::GameObject* object : scene.objects())
        if (object->name() == name) return object;
    return nullptr;
}

} // namespace

void ShopPanelsBuilder::build(engine::Scene& scene, Selector& selector) {
    engine::GameObject& shop = scene.createObject("GarageShop");
    auto& menus = shop.addComponent<ShopMenus>();
    auto& upgrades = shop.addComponent<BikeUpgrades>();
    auto& paint = shop.addComponent<BikePaintShop>();
    auto& settings = shop.addComponent<GameSettings>();
    engine::Handle<ShopMenus> menu(menus);

    engine::UiOperations operations;
    operations.add("EnableDisableUpgradeMenu", [menu] { menu->EnableDisableUpgradeMenu(true); })
        .add("EnableDisableRepaintMenu", [menu] { menu->EnableDisableRepaintMenu(true); })
        .add("EnableDisableSettingsMenu", [menu] { menu->EnableDisableSettingsMenu(true); })
        .add("ReturnToMainMenu", [menu] { menu->ReturnToMainMenu(); })
        .add("RepaintBike", [menu] { menu->RepaintBike(); })
        .addWithArgument("BuyBikeUpgrade", [menu](const std::string& part) { menu->BuyBikeUpgrade(std::stoi(part)); })
        .addWithArgument("SetCurrentQualityLevel",
                         [settings = engine::Handle<GameSettings>(settings)](const std::string& level) {
                             settings->SetCurrentQualityLevel(std::stoi(level));
                         });

    const engine::UiLayout upgradeLayout = engine::LayoutBuilder::build(scene, "ui/upgrade.json", operations);
    bindUpgradeLines(upgradeLayout, upgrades);
    const engine::UiLayout paintLayout = engine::LayoutBuilder::build(scene, "ui/paint.json", operations);
    paint.picker = paintLayout.get<engine::ColorPicker>("picker");
    paint.bodyToggle = paintLayout.get<engine::Toggle>("bodyToggle");
    paint.bodyToggle->onValueChanged().addListener(
        [shop = engine::Handle<BikePaintShop>(paint)](bool) { shop->PaintedPartChanged(); });
    const engine::UiLayout settingsLayout = engine::LayoutBuilder::build(scene, "ui/settings.json", operations);
    bindSettings(settingsLayout, settings, menu);
    const engine::UiLayout entries = engine::LayoutBuilder::build(scene, "ui/shop-entries.json", operations);

    menus.upgradeBikePanel = upgradeLayout.object("upgradeBikePanel");
    menus.repaintBikePanel = paintLayout.object("repaintBikePanel");
    menus.settingsPanel = settingsLayout.object("settingsPanel");
    menus.entries = entries.object("shopEntries");
    menus.returnBackButton = entries.object("ReturnToMainMenu");
    menus.noMoney = objectNamed(scene, "noMoney");
    menus.selector = selector;
    menus.paintShop = paint;
    menus.settings = settings;
}
