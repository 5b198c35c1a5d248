#include "engine/ui/LinearLayout.h"

#include <algorithm>

namespace engine {

LayoutGroup::Arrangement LinearLayout::arrange(const std::vector<glm::vec2>& sizes, glm::vec2) const {
    const int along = mainAxis();
    const int across = 1 - along;
    Arrangement result;
    for (const glm::vec2& size : sizes) result.block[across] = std::max(result.block[across], size[across]);
    // Across the line, 0 is the left or the top: the alignment's y counts from the bottom.
    const float alignAcross = across == 0 ? childAlignment().x : 1.0f - childAlignment().y;
    float cursor = 0.0f;
    for (const glm::vec2& size : sizes) {
        Slot slot;
        slot.size = size;
        slot.position[along] = cursor;
        slot.position[across] = (result.block[across] - size[across]) * alignAcross;
        result.slots.push_back(slot);
        cursor += size[along] + spacing_;
    }
    result.block[along] = sizes.empty() ? 0.0f : cursor - spacing_;
    return result;
}

} // namespace engine
