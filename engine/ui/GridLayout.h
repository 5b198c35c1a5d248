#pragma once
// A grid of equal cells filled row by row from the top left (the level buttons of a challenge):
// a fixed number of columns, or as many as fit the width. Children take the cell's size.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayout : public LayoutGroup {
public:
    const glm::vec2& cellSize() const { return cellSize_; }
    void setCellSize(const glm::vec2& size) { cellSize_ = size; }
    const glm::vec2& spacing() const { return spacing_; }
    void setSpacing(const glm::vec2& spacing) { spacing_ = spacing; }
    int columns() const { return columns_; }
    // 0: as many as fit inside the padding (at least one).
    void setColumns(int columns) { columns_ = columns; }

protected:
    Arrangement arrange(const std::vector<glm::vec2>& sizes, glm::vec2 room) const override;
    int mainAxis() const override { return 1; } // rows grow downwards

private:
    int columnsFor(float width) const;

    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    int columns_ = 0;
};

} // namespace engine
