#pragma once
// A coloured rectangle, optionally showing one of the procedurally drawn icons by name. A filled
// image shows only the fraction `fillAmount` of itself (bars that empty and refill).
#include "engine/ui/Graphic.h"

#include <string>
#include <utility>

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

private:
    std::string sprite_; // empty: a plain rectangle
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
};

} // namespace engine
