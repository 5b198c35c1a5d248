/*
 * Checks a slider's value rules, its change events and the rects it moves, without running a
 * single frame. Each test puts a Slider on a new object, sets up a range before giving it values
 * and reads the result straight back, so limits, rounding and anchors have to be applied inside
 * the setters.
 */
#include "engine/ui/Slider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(Slider, KeepsItsValueInRangeAndRoundsWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    };
    const Case cases[] = {
        {0, 100, false, 35.25f, 35.25f}, {0, 100, false, 150, 100},  {0, 100, false, -5, 0},
        {0, 100, true, 35.4f, 35},       {0, 100, true, 35.6f, 36},  {0, 100, true, 34.5f, 34}, // halves to even
        {0, 100, true, 35.5f, 36},       {0, 100, true, 99.7f, 100}, {-80, 0, false, 5, 0},
        {100, 0, false, 150, 100}, // a reversed range still limits
    };
    for (const Case& c : cases) {
        // The engine must exist before createObject, which is handed no scene. A new one per case
        // keeps a row from inheriting the range or value of the row before.
        Engine engine;
        auto& slider = createObject("slider").addComponent<Slider>();
        slider.setMinValue(c.min);
        slider.setMaxValue(c.max);
        slider.setWholeNumbers(c.whole);
        slider.setValue(c.input);
        EXPECT_FLOAT_EQ(slider.value(), c.expected)
            << c.min << ".." << c.max << " whole " << c.whole << " input " << c.input;
    }
}

TEST(Slider, TellsItsListenersOfRealChanges) {
    Engine engine;
    auto& slider = createObject("slider").addComponent<Slider>();
    slider.setMaxValue(100);
    std::vector<float> events;
    slider.onValueChanged().addListener([&events](float v) { events.push_back(v); });

    slider.setValue(40);
    slider.setValue(40);
    slider.setValue(200); // clamped to 100
    slider.setValue(300); // still 100: no change
    slider.setValueWithoutNotify(10);
    slider.setMaxValue(5); // the range moves under the value
    // Sends no event, because the value is already a whole 5. The next call rounds 2.4 to 2, and
    // listeners get the rounded number.
    slider.setWholeNumbers(true);
    slider.setValue(2.4f);
    EXPECT_EQ(events, (std::vector<float>{40, 100, 5, 2}));
}

TEST(Slider, FillAndHandleFollowTheValue) {
    Engine engine;
    auto& slider = createObject("slider").addComponent<Slider>();
    auto& fill = createObject("fill", &slider.transform()).addComponent<UiRect>();
    auto& handle = createObject("handle", &slider.transform()).addComponent<UiRect>();
    slider.setMinValue(-80);
    slider.setMaxValue(0);
    slider.setFillRect(&fill);
    slider.setHandleRect(&handle);
    slider.setValue(-20);
    // (-20 - -80) / (0 - -80) = 60 / 80 = 0.75. The fill spans from the left edge to that share,
    // while both handle anchors sit on it.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    EXPECT_EQ(fill.anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(fill.anchorMax(), glm::vec2(0.75f, 1));
    EXPECT_EQ(handle.anchorMin(), glm::vec2(0.75f, 0));
    EXPECT_EQ(handle.anchorMax(), glm::vec2(0.75f, 1));

    // Works backwards through the same range: -80 + 0.5 * 80 = -40.
    slider.setNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider.value(), -40);
}
