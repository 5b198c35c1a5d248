#pragma once
// A colour picker a thumb can use: bars for hue, saturation and brightness, each drawn as the
// colours it runs through, a swatch of the colour made, and a row of ready colours to start from.
// Its current colour is what a caller reads; it reports every change the player makes.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiEvent.h"

#include <optional>
#include <vector>

namespace engine {

class GameObject;
class Image;
class Slider;

class ColorPicker : public Component {
public:
    // Makes the picker's parts inside `object` (which has its rectangle) and the picker on it. The
    // parts are named after the object: "<name>Hue", "<name>Saturation", "<name>Brightness",
    // "<name>Swatch" and "<name>Palette:0" and on for the ready colours.
    static ColorPicker& build(GameObject& object, const std::vector<Color>& palette);

    // Opaque: the picker makes colours, not see-through ones.
    Color color() const;
    // Moves the bars to `color` without reporting it; the colour reads back exactly as given
    // until a bar moves.
    void setColor(const Color& color);
    UiEvent<Color>& onColorChanged() { return onColorChanged_; }

    Slider* hue() const { return hue_.get(); }
    Slider* saturation() const { return saturation_.get(); }
    Slider* brightness() const { return brightness_.get(); }

private:
    void picked();
    void showColor();

    Handle<Slider> hue_;
    Handle<Slider> saturation_;
    Handle<Slider> brightness_;
    Handle<Image> swatch_;
    std::optional<Color> given_; // the bars' steps would round it
    UiEvent<Color> onColorChanged_;
};

} // namespace engine
