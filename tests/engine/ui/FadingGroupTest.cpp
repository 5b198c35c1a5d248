/*
 * Checks how fading groups on nested objects act together on an image and a button below them.
 * Alphas multiply down the tree, while interaction and raycasts need the consent of every enabled
 * group above. Settings are changed step by step on one tree, so each check builds on the ones
 * before it.
 */
#include "engine/ui/FadingGroup.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FadingGroup, NestedGroupsCombine) {
    Engine engine;
    auto& outerObject = createObject("panel");
    auto& outer = outerObject.addComponent<FadingGroup>();
    auto& innerObject = createObject("popup", &outerObject.transform());
    auto& inner = innerObject.addComponent<FadingGroup>();
    auto& widget = createObject("widget", &innerObject.transform());
    auto& image = widget.addComponent<Image>();
    auto& button = widget.addComponent<Button>();
    image.setAlpha(0.8f);

    EXPECT_FLOAT_EQ(image.drawnAlpha(), 0.8f);
    EXPECT_TRUE(button.isInteractable());
    EXPECT_TRUE(image.receivesRaycasts());

    outer.setAlpha(0.5f);
    inner.setAlpha(0.5f);
    // 0.5 * 0.5 = 0.25, and the image's own 0.8 brings the drawn alpha to 0.2.
    EXPECT_FLOAT_EQ(inner.effectiveAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(image.drawnAlpha(), 0.2f);

    // Any group above can shut interaction and hits off, whatever the groups below it say.
    outer.setInteractable(false);
    EXPECT_FALSE(inner.effectiveInteractable());
    EXPECT_FALSE(button.isInteractable());
    // The button's own flag is untouched, so it works again once the group allows it.
    EXPECT_TRUE(button.interactable());
    inner.setBlocksRaycasts(false);
    EXPECT_TRUE(outer.effectiveBlocksRaycasts());
    EXPECT_FALSE(image.receivesRaycasts());

    // A disabled group takes no part.
    outer.setEnabled(false);
    inner.setEnabled(false);
    EXPECT_FLOAT_EQ(image.drawnAlpha(), 0.8f);
    EXPECT_TRUE(button.isInteractable());
    EXPECT_TRUE(image.receivesRaycasts());
}

TEST(FadingGroup, AlphaStaysBetweenZeroAndOne) {
    Engine engine;
    auto& group = createObject("group").addComponent<FadingGroup>();
    group.setAlpha(1.5f);
    EXPECT_EQ(group.alpha(), 1.0f);
    group.setAlpha(-0.5f);
    EXPECT_EQ(group.alpha(), 0.0f);
}
