#pragma once
// A column or a row: children one after another, top to bottom or left to right, a spacing apart,
// each keeping its own size and aligned across the line by the child alignment.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayout : public LayoutGroup {
public:
    enum class Direction { Vertical, Horizontal };

    explicit LinearLayout(Direction direction = Direction::Vertical) : direction_(direction) {}

    Direction direction() const { return direction_; }
    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { spacing_ = spacing; }

protected:
    Arrangement arrange(const std::vector<glm::vec2>& sizes, glm::vec2 room) const override;
    int mainAxis() const override { return direction_ == Direction::Horizontal ? 0 : 1; }

private:
    Direction direction_;
    float spacing_ = 0.0f;
};

} // namespace engine
