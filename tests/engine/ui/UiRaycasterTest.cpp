/*
 * Checks which UI elements lie under a screen point, on a small scene that is rebuilt for each
 * case. Screen makes a canvas, a panel stretched over it and a button in its centre; a case's
 * prepare function then leaves that scene alone or disturbs it in one way. The point (960, 540) is
 * inside the button, so whether the button is reached depends on that disturbance alone. A second
 * test reads the whole hit list and its order.
 */
#include "engine/ui/UiRaycaster.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A full-screen canvas with a panel holding a 400 x 200 button in the middle of the screen.
struct Screen {
    // Initialisers run in declaration order, and each object takes the transform of the one before
    // it as its parent, so these three can't be reordered.
    GameObject& canvas = createObject("Canvas");
    GameObject& panel = createObject("Panel", &canvas.transform());
    GameObject& buttonObject = createObject("Play", &panel.transform());
    Button* button = nullptr;
    Image* buttonImage = nullptr;

    Screen() {
        canvas.addComponent<Canvas>();
        stretch(panel);
        panel.addComponent<Image>();
        auto& rect = buttonObject.addComponent<UiRect>();
        rect.setSizeDelta({400, 200});
        buttonImage = &buttonObject.addComponent<Image>();
        button = &buttonObject.addComponent<Button>();
    }
    static void stretch(GameObject& object) {
        auto& rect = object.addComponent<UiRect>();
        rect.setAnchors({0, 0}, {1, 1});
    }
};

} // namespace

// A case that must not reach the button passes on null as well as on another control, since only
// the comparison with the button is checked.
TEST(UiRaycaster, PressesReachTheTopmostControlThatTakesInput) {
    struct Case {
        const char* name;
        void (*prepare)(Screen&);
        bool reachesButton;
    };
    const Case cases[] = {
        {"ready", [](Screen&) {}, true},
        {"panel inactive", [](Screen& s) { s.panel.setActive(false); }, false},
        {"button not interactable", [](Screen& s) { s.button->setInteractable(false); }, false},
        {"image takes no hits", [](Screen& s) { s.buttonImage->setRaycastTarget(false); }, false},
        {"group blocks nothing", [](Screen& s) { s.panel.addComponent<FadingGroup>().setBlocksRaycasts(false); },
         false},
        {"covered by a later sibling",
         [](Screen& s) {
             GameObject& cover = createObject("Cover", &s.panel.transform());
             Screen::stretch(cover);
             cover.addComponent<Image>();
         },
         false},
        {"covered by a higher canvas",
         [](Screen&) {
             GameObject& popup = createObject("Popup");
             popup.addComponent<Canvas>().setSortOrder(5);
             GameObject& shade = createObject("Shade", &popup.transform());
             Screen::stretch(shade);
             shade.addComponent<Image>();
         },
         false},
    };
    for (const Case& c : cases) {
        // Declared before the screen, so the engine exists when the objects are created and
        // outlives the references to them.
        Engine engine;
        Screen screen;
        c.prepare(screen);
        Selectable* reached = UiRaycaster::selectableAt({960, 540});
        EXPECT_EQ(reached == screen.button, c.reachesButton) << c.name;
    }
}

TEST(UiRaycaster, ListsEverythingUnderThePointTopmostFirst) {
    Engine engine;
    Screen screen;
    // Both images lie under the centre, and the child is listed before its parent. The point (10,
    // 10) is far outside the button's 400 x 200 area, which leaves the panel alone.
    std::vector<Graphic*> centre = UiRaycaster::raycastAll({960, 540});
    ASSERT_EQ(centre.size(), 2u);
    EXPECT_EQ(centre[0], screen.buttonImage);
    std::vector<Graphic*> corner = UiRaycaster::raycastAll({10, 10});
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(&corner[0]->gameObject(), &screen.panel);
}
