/*
 * Keeps a paint change in two stages. A preview writes nextColor and the material and leaves
 * originalColor alone, which gives ReturnColor something to go back to; ColorBike then copies
 * nextColor into originalColor and the save.
 */
#include "game/garage/BikeColor.h"

#include "game/core/GameManager.h"
#include "game/save/BikeSaves.h"
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamping first keeps the byte from wrapping: 1.2 gives 255, where 306 would become 50. A half
// rounds up, so 0.5 gives 128.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void BikeColor::ColorBikePreview(const engine::Color& color) {
    nextColor = color;
    material->color = color;
}

void BikeColor::ColorBike(bool isBody, std::int32_t bikeIndex, bool isPurchased) {
    if (!isPurchased) return;
    originalColor = nextColor;
    material->color = nextColor;
    const engine::Color32 bytes{channel(nextColor.r), channel(nextColor.g), channel(nextColor.b), channel(nextColor.a)};
    SaveSystem::SaveBikeColor(isBody, GameManager::ConvertColorToHex(bytes), bikeIndex);
}

void BikeColor::ReturnColor() { material->color = originalColor; }

void BikeColor::ColorBikeFromSaves(const engine::Color& color) {
    originalColor = color;
    nextColor = color;
    material->color = color;
}

void BikeColor::ColorBikeFromSavedText(const std::string& stored) {
    ColorBikeFromSaves(stored == BikeSaves::DefaultColor ? catalogueColor : GameManager::ConvertHexToColor(stored));
}
