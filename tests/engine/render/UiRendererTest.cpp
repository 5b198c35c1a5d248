/*
 * Checks the order, visibility and colours of the quads that painting the interface produces. Each
 * test builds canvases with images or text, paints them into a Painter2D and reads back its
 * vertices, so no window or GL context is needed. The order of the vertices is the drawing order:
 * later quads cover earlier ones.
 */
#include "engine/render/UiRenderer.h"
#include "engine/render/Painter2D.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

GameObject& canvas(const char* name, int sortOrder) {
    GameObject& object = createObject(name);
    object.addComponent<Canvas>().setSortOrder(sortOrder);
    return object;
}

// The parent may be a canvas or another image's object; nesting is what the parents-first order
// and the group fading are tested with.
Image& image(GameObject& parent, const char* name, const Color& color, glm::vec2 size = {100, 100}) {
    GameObject& object = createObject(name, &parent.transform());
    object.addComponent<UiRect>().setSizeDelta(size);
    Image& img = object.addComponent<Image>();
    img.setColor(color);
    return img;
}

// A quad is two triangles, 6 vertices, so the first vertex of each six gives one colour per quad
// in drawing order.
std::vector<Color> quadColors(const Painter2D& painter) {
    std::vector<Color> colors;
    for (std::size_t i = 0; i < painter.vertices().size(); i += 6) colors.push_back(painter.vertices()[i].color);
    return colors;
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1}, kGreen{0, 1, 0, 1};

} // namespace

TEST(UiRenderer, DrawsCanvasesBySortOrderAndEachTreeParentsFirst) {
    Engine engine;
    GameObject& front = canvas("Front", 5); // made first, drawn last
    GameObject& back = canvas("Back", 0);
    image(front, "Warning", kRed);
    Image& panel = image(back, "Panel", kBlue, {400, 300});
    image(panel.gameObject(), "Button", kYellow);
    // Two ways of hiding an image, by its object and by the component alone; neither may leave a
    // green quad.
    image(back, "Hidden", kGreen).gameObject().setActive(false);
    image(back, "Switched off", kGreen).setEnabled(false);

    Painter2D painter;
    UiRenderer::paint(painter);
    EXPECT_EQ(quadColors(painter), (std::vector<Color>{kBlue, kYellow, kRed}));

    // The painter keeps what it has collected, so without this the second painting would be added
    // to the first.
    painter.clear();
    front.setActive(false);
    UiRenderer::paint(painter);
    EXPECT_EQ(quadColors(painter), (std::vector<Color>{kBlue, kYellow}));
}

TEST(UiRenderer, CanvasesOfOneSortOrderKeepTheOrderTheyWereMadeInWhenShownAgain) {
    Engine engine;
    GameObject& first = canvas("First", 0);
    GameObject& second = canvas("Second", 0);
    GameObject& third = canvas("Third", 0);
    image(first, "A", kRed);
    image(second, "B", kBlue);
    image(third, "C", kYellow);
    // If showing a canvas again put it at the end of the list, the order would come out as third,
    // first, second, that is yellow, red, blue.
    first.setActive(false);
    second.getComponent<Canvas>()->setEnabled(false);
    first.setActive(true);
    second.getComponent<Canvas>()->setEnabled(true);

    Painter2D painter;
    UiRenderer::paint(painter);
    EXPECT_EQ(quadColors(painter), (std::vector<Color>{kRed, kBlue, kYellow}));
}

TEST(UiRenderer, FadesFillsAndWrites) {
    Engine engine;
    GameObject& root = canvas("Hud", 0);
    Image& panel = image(root, "Panel", kBlue, {400, 100});
    panel.gameObject().addComponent<FadingGroup>().setAlpha(0.5f);
    Image& bar = image(panel.gameObject(), "Bar", kYellow, {400, 100});
    bar.setType(Image::Type::Filled);
    bar.setFillAmount(0.25f);

    GameObject& label = createObject("Speed", &root.transform());
    label.addComponent<UiRect>().setSizeDelta({300, 80});
    Text& text = label.addComponent<Text>();
    text.setText("88");
    text.setColor(kGreen);

    Painter2D painter;
    UiRenderer::paint(painter);
    const auto& v = painter.vertices();
    // One quad each for the panel and the bar and one for each of the two digits: vertices 0 to 5,
    // 6 to 11 and 12 to 23.
    ASSERT_EQ(v.size(), 6u * 4u);
    EXPECT_FLOAT_EQ(v[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(v[6].color.a, 0.5f) << "the group fades its children too";
    float barRight = 0.0f;
    for (std::size_t i = 6; i < 12; ++i) barRight = std::max(barRight, v[i].position.x);
    // The bar is 400 wide around the middle of a 1920 wide canvas, so it starts at 960 - 200 =
    // 760, and a quarter of it is 100.
    EXPECT_FLOAT_EQ(barRight, 760.0f + 100.0f) << "a quarter of the bar from its left edge";
    EXPECT_EQ(v[12].shape.w, 2.0f);
    // The comparison includes alpha: the label hangs under the canvas, beside the fading group,
    // and keeps its full 1.
    EXPECT_EQ(v[12].color, kGreen);
}
