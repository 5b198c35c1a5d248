#pragma once
// The paint of one bike material, the body's or the rims': the committed colour, the colour of
// the last preview, and the catalogue's colour, which a bike whose save was never painted keeps.
#include "engine/core/Color.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>
#include <string>

class BikeColor {
public:
    std::shared_ptr<engine::Material> material;
    engine::Color originalColor;
    engine::Color nextColor;
    engine::Color catalogueColor;

    // The material takes `color` as a preview; nothing is committed.
    void ColorBikePreview(const engine::Color& color);
    // With `isPurchased`, commits the last preview and stores it for the bike as "#RRGGBBAA".
    void ColorBike(bool isBody, std::int32_t bikeIndex, bool isPurchased);
    // Drops a preview: the material shows the committed colour again.
    void ReturnColor();
    void ColorBikeFromSaves(const engine::Color& color);
    // A stored colour text. The text a save entry is created with ("#00FF82", six digits) means
    // the bike was never painted, so it keeps the catalogue's colour; a paid colour is always
    // stored with its alpha, eight digits, so even a bought "#00FF82FF" shows as bought.
    void ColorBikeFromSavedText(const std::string& stored);

    engine::Color shownColor() const { return material->color; }
};
