/*
 * Places cells by index alone: of the children's sizes only their number matters.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayout::columnsFor(float width) const {
    if (columns_ > 0) return columns_;
    const float pitch = cellSize_.x + spacing_.x;
    // The last column has no gap after it, so one spacing is added to the width: cells of 100 with
    // spacing 10 fit three times in 320, as 330 / 110 = 3.
    return pitch > 0.0f ? std::max(1, static_cast<int>(std::floor((width + spacing_.x) / pitch))) : 1;
}

LayoutGroup::Arrangement GridLayout::arrange(const std::vector<glm::vec2>& sizes, glm::vec2 room) const {
    const int columns = columnsFor(room.x);
    const int count = static_cast<int>(sizes.size());
    const int rows = (count + columns - 1) / columns;
    const int used = std::min(count, columns);
    const glm::vec2 pitch = cellSize_ + spacing_;
    Arrangement result;
    for (int i = 0; i < count; ++i)
        result.slots.push_back(
            {glm::vec2(static_cast<float>(i % columns), static_cast<float>(i / columns)) * pitch, cellSize_});
    // Takes off the gap after the last column and row.
    if (count > 0) result.block = glm::vec2(static_cast<float>(used), static_cast<float>(rows)) * pitch - spacing_;
    return result;
}

} // namespace engine
