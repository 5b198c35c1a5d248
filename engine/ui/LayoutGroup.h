#pragma once
// Base of the layout containers: places its active children's rectangles inside its own, within
// a padding, as one block aligned to a side or corner (the alignment is a fraction of the free
// room: 0 left or bottom, 1 right or top). With fitContent it grows or shrinks along its main
// axis to hold them, so a scrolling list knows its length. Nested containers lay out inner ones
// first; the outermost one lays out its tree every frame, before the late updates.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class UiRect;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& padding) { padding_ = padding; }
    const glm::vec2& childAlignment() const { return childAlignment_; }
    void setChildAlignment(const glm::vec2& alignment) { childAlignment_ = alignment; }
    bool fitContent() const { return fitContent_; }
    void setFitContent(bool fit) { fitContent_ = fit; }

    // Places the children now.
    void layout();
    // No container above it: it lays out its tree each frame.
    bool isOutermost() const;
    void update() override;

protected:
    // A child's place in the block, from the block's top-left corner with y down.
    struct Slot {
        glm::vec2 position{0.0f};
        glm::vec2 size{0.0f};
    };
    struct Arrangement {
        std::vector<Slot> slots; // one per child, in order
        glm::vec2 block{0.0f};   // the size of the whole block
    };
    // Where the children go, given their sizes and the room inside the padding.
    virtual Arrangement arrange(const std::vector<glm::vec2>& sizes, glm::vec2 room) const = 0;
    // Which of the two sizes fitContent adjusts: 0 the width, 1 the height.
    virtual int mainAxis() const = 0;

private:
    std::vector<UiRect*> children() const;
    void fit(UiRect& own, const Arrangement& arrangement) const;

    Padding padding_;
    glm::vec2 childAlignment_{0.0f, 1.0f};
    bool fitContent_ = false;
};

} // namespace engine
