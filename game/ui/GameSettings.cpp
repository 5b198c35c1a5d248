/*
 * Carries the settings between the save, the engine and the menu's widgets. start() fills the
 * widgets from the save and applies the values, the setters act on the engine alone, and
 * SaveCurrentSettings() reads engine and toggles back into the save. A change is therefore not
 * kept until that last call.
 */
#include "game/ui/GameSettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/ServiceRegistry.h"
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <optional>

namespace {

engine::QualitySettings& quality() { return engine::ServiceRegistry::current().quality(); }

// The position in `list` of the first toggle of `group` that is on, if one is.
std::optional<int> chosen(const engine::ToggleGroup* group, const std::vector<engine::Handle<engine::Toggle>>& list) {
    const std::vector<engine::Toggle*> on = group ? group->activeToggles() : std::vector<engine::Toggle*>();
    if (on.empty()) return std::nullopt;
    // Stays empty when the toggle that is on is not in the list; SaveCurrentSettings() then keeps
    // the stored choice.
    std::optional<int> position;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == on.front()) position = static_cast<int>(i);
    return position;
}

} // namespace

void GameSettings::start() {
    const SettingsSaves saves = SaveSystem::CreateOrGetSettingsSaves();
    ResetSettingsUI(saves);
    // The level goes before the scale, because it brings its own render scale and would overwrite
    // the stored one. A stored scale of 0 or less leaves the level's own in use.
    quality().setQualityLevel(saves.qualityLevel);
    if (saves.renderScale > 0.0f) quality().setRenderScale(saves.renderScale);
    showRenderScale();
    SetVolume(saves.musicVolume);
}

void GameSettings::showRenderScale() {
    if (renderScaleSlider) renderScaleSlider->setValue(quality().renderScale());
}

void GameSettings::ResetSettingsUI(const SettingsSaves& saves) {
    if (qualityGroup) ResetToggles(*qualityGroup, saves.qualityLevel, kQualityList);
    if (calculateMethod) ResetToggles(*calculateMethod, saves.calculateMethod, kCounterList);
    if (controlMethod) ResetToggles(*controlMethod, saves.controlMethod, kControlsList);
    if (audioSlider) audioSlider->setValue(saves.musicVolume);
}

void GameSettings::ShowQualityInUse() {
    // Level and scale are both read before any toggle moves. If 0.8 is in use and the level's own
    // scale is 1.0, switching its toggle on may set 1.0, and the 0.8 read here is put back.
    const int level = quality().qualityLevel();
    const float scale = quality().renderScale();
    if (qualityGroup) ResetToggles(*qualityGroup, level, kQualityList); // may apply the level's own scale
    quality().setRenderScale(scale);
    showRenderScale();
}

void GameSettings::ResetToggles(engine::ToggleGroup& group, int index, int type) {
    const bool allowed = group.allowSwitchOff();
    group.setAllowSwitchOff(true); // all off first, even where the group keeps one on
    for (engine::Toggle* toggle : group.toggles()) toggle->setIsOn(false);
    group.setAllowSwitchOff(allowed);
    const auto& list = type == kQualityList    ? qualitySettingsList
                       : type == kControlsList ? controlsSettingsList
                                               : counterSettingsList;
    // Must come before the clamp, whose upper bound would be -1, below its lower bound of 0.
    if (list.empty()) return;
    const int last = static_cast<int>(list.size()) - 1;
    // With three toggles, a stored 5 switches on position 2 and a stored -1 position 0.
    if (engine::Toggle* toggle = list[static_cast<std::size_t>(std::clamp(index, 0, last))].get())
        toggle->setIsOn(true);
}

void GameSettings::SetCurrentQualityLevel(int qualityIndex) {
    quality().setQualityLevel(qualityIndex);
    showRenderScale();
}

void GameSettings::SetRenderScale(float sliderValue) { quality().setRenderScale(sliderValue); }

void GameSettings::SetVolume(float sliderValue) {
    if (mainMixer) mainMixer->setFloat(kVolume, sliderValue);
}

void GameSettings::SaveCurrentSettings() {
    // Without the callback, or with another menu open, nothing is stored.
    if (!settingsMenuOpen || !settingsMenuOpen()) return;
    // Begins with the stored settings, so a group without a choice or a missing mixer leaves its
    // old value in place.
    SettingsSaves saves = SaveSystem::CreateOrGetSettingsSaves();
    saves.qualityLevel = quality().qualityLevel();
    saves.renderScale = quality().renderScale();
    if (const std::optional<int> unit = chosen(calculateMethod.get(), counterSettingsList))
        saves.calculateMethod = *unit;
    if (const std::optional<int> controls = chosen(controlMethod.get(), controlsSettingsList))
        saves.controlMethod = *controls;
    if (mainMixer)
        if (const std::optional<float> volume = mainMixer->getFloat(kVolume)) saves.musicVolume = *volume;
    SaveSystem::SaveSettingsData(saves);
}
