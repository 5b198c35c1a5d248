/*
 * Builds the picker's widgets and converts between the three bars and the RGB colour that callers
 * read. Moving a bar drops the exact colour kept in `given_`, so the colour is then computed from
 * the bars; setColor moves the bars silently and keeps the exact colour. Both ways end in
 * showColor, which repaints the swatch and two of the gradients. The handles to the bars and the
 * swatch are filled in by build, so a picker has to be made through it before its colour is used.
 */
#include "engine/ui/ColorPicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr int kHueSectors = 6; // red, yellow, green, cyan, blue, magenta
constexpr glm::vec2 kHandleSize{18.0f, 16.0f};
const Color kHandleColor{1.0f, 1.0f, 1.0f, 0.95f};
const Color kFrameColor{0.08f, 0.08f, 0.1f, 1.0f};

// Where each part sits in the picker's rectangle, as anchors [min, max].
struct Place {
    glm::vec2 min, max;
};
constexpr Place kSwatch{{0.0f, 0.76f}, {0.22f, 1.0f}};
constexpr Place kPalette{{0.26f, 0.76f}, {1.0f, 1.0f}};
constexpr std::array<Place, 3> kBars{
    {{{0.0f, 0.5f}, {1.0f, 0.66f}}, {{0.0f, 0.26f}, {1.0f, 0.42f}}, {{0.0f, 0.02f}, {1.0f, 0.18f}}}};
constexpr float kPaletteGap = 0.02f; // of the palette's width, between two ready colours

// Within each sector one channel stays at `value`, one at `p`, and the third ramps between them.
// Hue 0.5 at full saturation and value gives sector 3 with f = 0, so q = 1 and the result is cyan
// (0, 1, 1). Hue 1 wraps to 0, so both ends of the range are red.
Color fromHsv(float hue, float saturation, float value) {
    const float sector = std::fmod(std::max(hue, 0.0f), 1.0f) * kHueSectors;
    const int whole = static_cast<int>(sector);
    const float f = sector - static_cast<float>(whole);
    const float p = value * (1.0f - saturation), q = value * (1.0f - saturation * f),
                t = value * (1.0f - saturation * (1.0f - f));
    switch (whole) {
    case 0: return {value, t, p, 1.0f};
    case 1: return {q, value, p, 1.0f};
    case 2: return {p, value, t, 1.0f};
    case 3: return {p, q, value, 1.0f};
    case 4: return {t, p, value, 1.0f};
    default: return {value, p, q, 1.0f};
    }
}

struct Hsv {
    float hue = 0.0f, saturation = 0.0f, value = 0.0f;
};

Hsv toHsv(const Color& c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b}), span = high - low;
    Hsv hsv{0.0f, high > 0.0f ? span / high : 0.0f, high};
    // A grey has no span to divide by; it keeps hue 0, which setColor knows to ignore.
    if (span <= 0.0f) return hsv;
    float sector = 0.0f;
    // Adding 6 before the modulo keeps the sector from going negative when blue exceeds green: (1,
    // 0, 0.5) gives -0.5 + 6 = 5.5, a hue of about 0.917.
    if (high == c.r) sector = std::fmod((c.g - c.b) / span + kHueSectors, static_cast<float>(kHueSectors));
    else if (high == c.g) sector = (c.b - c.r) / span + 2.0f;
    else sector = (c.r - c.g) / span + 4.0f;
    hsv.hue = sector / kHueSectors;
    return hsv;
}

GameObject& part(GameObject& parent, const std::string& name, const Place& place) {
    GameObject& object = parent.scene().createObject(name, &parent.transform());
    auto& rect = object.addComponent<UiRect>();
    rect.setAnchors(place.min, place.max);
    // With no size delta the part is exactly as large as its anchors span.
    rect.setSizeDelta(glm::vec2(0.0f));
    return object;
}

Slider& bar(GameObject& parent, const std::string& name, const Place& place) {
    GameObject& object = part(parent, name, place);
    object.addComponent<Image>(); // the track: its gradient shows what the bar runs through
    auto& slider = object.addComponent<Slider>();
    GameObject& handle = parent.scene().createObject(name + "Handle", &object.transform());
    auto& handleRect = handle.addComponent<UiRect>();
    handleRect.setSizeDelta(kHandleSize);
    auto& face = handle.addComponent<Image>();
    face.setColor(kHandleColor);
    face.setSprite("rounded");
    face.setRaycastTarget(false); // presses go to the bar under it
    slider.setHandleRect(&handleRect);
    return slider;
}

} // namespace

ColorPicker& ColorPicker::build(GameObject& object, const std::vector<Color>& palette) {
    auto& picker = object.addComponent<ColorPicker>();
    const std::string& name = object.name();
    GameObject& swatch = part(object, name + "Swatch", kSwatch);
    picker.swatch_ = swatch.addComponent<Image>();
    picker.swatch_->setSprite("rounded");
    picker.swatch_->setRaycastTarget(false);

    const float count = static_cast<float>(palette.size());
    // There is one gap fewer than there are colours: five colours leave 1 - 0.08 = 0.92, so 0.184
    // each. For an empty palette the width goes unused, as the loop makes nothing.
    const float width = (1.0f - kPaletteGap * (count - 1.0f)) / count;
    GameObject& row = part(object, name + "Palette", kPalette);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const float left = static_cast<float>(i) * (width + kPaletteGap);
        GameObject& ready = part(row, name + "Palette:" + std::to_string(i), {{left, 0.0f}, {left + width, 1.0f}});
        auto& face = ready.addComponent<Image>();
        face.setColor(palette[i]);
        face.setSprite("rounded");
        Handle<ColorPicker> self(picker);
        // The colour is captured by value, because `palette` belongs to the caller and may be gone
        // when the press comes. setColor reports nothing, so picked() has to follow it.
        ready.addComponent<Button>().onClick().addListener([self, color = palette[i]] {
            self->setColor(color);
            self->picked();
        });
    }

    picker.hue_ = bar(object, name + "Hue", kBars[0]);
    picker.saturation_ = bar(object, name + "Saturation", kBars[1]);
    picker.brightness_ = bar(object, name + "Brightness", kBars[2]);
    std::vector<Color> rainbow;
    for (int i = 0; i <= kHueSectors; ++i)
        rainbow.push_back(fromHsv(static_cast<float>(i % kHueSectors) / kHueSectors, 1.0f, 1.0f));
    picker.hue_->getComponent<Image>()->setGradient(rainbow);
    for (Slider* slider : {picker.hue(), picker.saturation(), picker.brightness()}) {
        Handle<ColorPicker> self(picker);
        slider->onValueChanged().addListener([self](float) {
            // Dropped before picked(), or color() would hand the listeners the old exact colour
            // instead of what the bars now say.
            self->given_.reset();
            self->picked();
        });
    }
    // Comes after all bars and the swatch are assigned, since setColor and showColor use every one
    // of them.
    picker.setColor(palette.empty() ? Color::white() : palette.front());
    // A dark ground under the parts, so a black or white colour still shows its edge.
    object.addComponent<Image>().setColor(kFrameColor);
    return picker;
}

Color ColorPicker::color() const {
    if (given_) return *given_;
    return fromHsv(hue_->value(), saturation_->value(), brightness_->value());
}

void ColorPicker::setColor(const Color& color) {
    const Hsv hsv = toHsv(color);
    // A grey has no hue of its own: the hue bar stays where the player left it.
    if (hsv.saturation > 0.0f && hsv.value > 0.0f) hue_->setValueWithoutNotify(hsv.hue);
    // A setter that notifies would run the bar listeners, which clear `given_` and report a change
    // the player never made.
    saturation_->setValueWithoutNotify(hsv.saturation);
    brightness_->setValueWithoutNotify(hsv.value);
    // Kept before showColor runs, which paints the swatch from color().
    given_ = Color{color.r, color.g, color.b, 1.0f};
    showColor();
}

void ColorPicker::picked() {
    showColor();
    onColorChanged_.invoke(color());
}

void ColorPicker::showColor() {
    const float hue = hue_->value(), saturation = saturation_->value(), value = brightness_->value();
    swatch_->setColor(color());
    // Each gradient holds the other two bars fixed, so it shows what moving its own bar would
    // give; the hue bar's rainbow depends on neither and stays as built.
    saturation_->getComponent<Image>()->setGradient({fromHsv(hue, 0.0f, value), fromHsv(hue, 1.0f, value)});
    brightness_->getComponent<Image>()->setGradient({Color::black(), fromHsv(hue, saturation, 1.0f)});
}

} // namespace engine
