#pragma once
// The garage's settings menu: shows the stored settings when it begins and applies the stored
// quality, render scale and music volume; applies them at once as the player changes them; and
// stores all the settings when the menu is closed (only while it is the open menu).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/save/SettingsSaves.h"

#include <functional>
#include <vector>

namespace engine {
class AudioMixer;
}

class GameSettings : public engine::Component {
public:
    // Which list ResetToggles switches on in: any other number is the speed-unit list.
    static constexpr int kQualityList = 0;
    static constexpr int kControlsList = 1;
    static constexpr int kCounterList = 2;
    static constexpr const char* kVolume = "volume"; // the mixer's exposed parameter, in decibels

    engine::AudioMixer* mainMixer = nullptr; // the engine's, which outlives every scene; none: no volume
    engine::Handle<engine::ToggleGroup> qualityGroup;
    engine::Handle<engine::ToggleGroup> calculateMethod;
    engine::Handle<engine::ToggleGroup> controlMethod;
    engine::Handle<engine::Slider> audioSlider;
    // Of the window's pixels the 3D view is drawn at; a quality level sets it to the level's own.
    engine::Handle<engine::Slider> renderScaleSlider;
    std::vector<engine::Handle<engine::Toggle>> qualitySettingsList;
    std::vector<engine::Handle<engine::Toggle>> counterSettingsList;
    std::vector<engine::Handle<engine::Toggle>> controlsSettingsList;
    // Whether the garage's menu controller has the settings menu open now.
    std::function<bool()> settingsMenuOpen;

    void start() override;

    void ResetSettingsUI(const SettingsSaves& saves);
    // As the menu opens: the quality level and render scale in use, which a first start's frame
    // measuring may have changed since the garage began.
    void ShowQualityInUse();
    // A stored position beyond the list switches on the nearest toggle: the one the value is used as.
    void ResetToggles(engine::ToggleGroup& group, int index, int type);
    void SetCurrentQualityLevel(int qualityIndex);
    void SetVolume(float sliderValue);
    void SetRenderScale(float sliderValue);
    void SaveCurrentSettings();

private:
    void showRenderScale();
};
