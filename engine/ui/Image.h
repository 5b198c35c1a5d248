#pragma once
// A coloured rectangle, optionally showing one of the procedurally drawn icons by name, or a
// gradient running left to right through evenly spaced colours (each times the image's colour).
// A filled image shows only the fraction `fillAmount` of itself (bars that empty and refill).
#include "engine/ui/Graphic.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    const std::vector<Color>& gradient() const { return gradient_; }
    // Fewer than two colours draw no gradient.
    void setGradient(std::vector<Color> colors) { gradient_ = std::move(colors); }

private:
    std::string sprite_; // empty: a plain rectangle
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    std::vector<Color> gradient_;
};

} // namespace engine
