#pragma once
// A line or block of text drawn in its rectangle with the game's font.
#include "engine/ui/Graphic.h"

#include <string>
#include <utility>

namespace engine {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment) { alignment_ = alignment; }

private:
    std::string text_;
    int fontSize_ = 32;
    Alignment alignment_ = Alignment::MiddleCenter;
};

} // namespace engine
