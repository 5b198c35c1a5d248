/*
 * Turns a layout description into a canvas with a tree of widgets wired to the scene's operations.
 * build makes the canvas and walks its panels; element makes one widget by choosing a maker for
 * its kind, placing its rectangle and letting the maker add components, and containers come back
 * to element for their children. Widgets made by element are recorded in `made_`, which build
 * returns. Mistakes in the layout go to the reader's fail, and the code counts on that call not
 * returning. Groups and scroll lists are settled once the whole tree stands.
 */
#include "engine/ui/LayoutBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/PanelStack.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiPointerEvents.h"
#include "engine/ui/UiRect.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

// The sides and corners a widget can be anchored to, and texts and blocks aligned to, by name.
const std::array<std::pair<const char*, glm::vec2>, 9> kNamedPoints{{
    {"topLeft", {0.0f, 1.0f}},
    {"top", {0.5f, 1.0f}},
    {"topRight", {1.0f, 1.0f}},
    {"left", {0.0f, 0.5f}},
    {"center", {0.5f, 0.5f}},
    {"right", {1.0f, 0.5f}},
    {"bottomLeft", {0.0f, 0.0f}},
    {"bottom", {0.5f, 0.0f}},
    {"bottomRight", {1.0f, 0.0f}},
}};
constexpr const char* kFill = "fill";
// Written out by hand for the error messages, so a change to kNamedPoints has to be repeated here.
constexpr const char* kPointNames = "topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight";

// Leaves the error to the caller, because anchorsOf accepts "fill" as well and says so in its
// message.
std::optional<glm::vec2> pointNamed(const std::string& name) {
    for (const auto& [known, point] : kNamedPoints)
        if (name == known) return point;
    return std::nullopt;
}

// A text's alignment for a named point: rows upper, middle, lower of left, centre, right.
Text::Alignment alignmentAt(glm::vec2 point) {
    // Anchors count upwards and rows downwards, so y is flipped: topRight (1, 1) gives row 0,
    // column 2, value 2, and bottomLeft (0, 0) gives row 2, column 0, value 6. The cast relies on
    // Text::Alignment listing its values in that order.
    const int row = static_cast<int>((1.0f - point.y) * 2.0f);
    const int column = static_cast<int>(point.x * 2.0f);
    return static_cast<Text::Alignment>(row * 3 + column);
}

// A list of any other length fails with `shape` as the expected form, so callers can index the
// result up to `count` without checking.
std::vector<float> numbers(const ContentReader& list, std::size_t count, const char* shape) {
    const std::vector<ContentReader> items = list.items();
    if (items.size() != count) list.fail(std::string("must be ") + shape);
    std::vector<float> values;
    for (const ContentReader& item : items) values.push_back(item.number());
    return values;
}

} // namespace

UiLayout LayoutBuilder::build(Scene& scene, const std::string& file, const UiOperations& operations) {
    return build(scene, ContentReader::load(file), operations);
}

UiLayout LayoutBuilder::build(Scene& scene, const ContentReader& layout, const UiOperations& operations) {
    GameObject& canvas = scene.createObject(layout["canvas"].text());
    canvas.addComponent<Canvas>().setSortOrder(layout.integer("sortOrder", 0));
    canvas.addComponent<UiRect>().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& stack = canvas.addComponent<PanelStack>();
    LayoutBuilder builder(scene, layout, operations, canvas);
    for (const ContentReader& panel : layout["panels"].items()) {
        // The safe area margin applies at this top level and not to nested elements, which would
        // otherwise be moved inwards again at each depth.
        GameObject& object = builder.element(panel, canvas.transform(), Placement::OnScreen);
        stack.add(object, panel.boolean("closesSiblings", false));
    }
    // Has to follow the loop, since it lays out groups and lists found anywhere under the canvas.
    settle(canvas);
    return builder.made_;
}

LayoutBuilder::LayoutBuilder(Scene& scene, const ContentReader& layout, const UiOperations& operations,
                             GameObject& canvas)
    : scene_(scene), layout_(layout), operations_(operations), safeArea_(layout["safeArea"].number()),
      made_(layout.file(), canvas) {}

GameObject& LayoutBuilder::element(const ContentReader& element, Transform& parent, Placement placement) {
    // Looked up first, so an unknown kind fails before an object is created for it.
    const Maker maker = makerFor(element["kind"]);
    GameObject& object = scene_.createObject(element["name"].text(), &parent);
    made_.add(object);
    // The rectangle is placed before the maker runs, so children are built under a parent that
    // already has its anchors and size.
    place(element, object.addComponent<UiRect>(), placement);
    if (element.has("tag")) object.setTag(element["tag"].text());
    if (element.boolean("toggleGroup", false)) object.addComponent<ToggleGroup>(); // before its toggles are made
    (this->*maker)(element, object);
    object.setActive(element.boolean("active", true));
    return object;
}

LayoutBuilder::Maker LayoutBuilder::makerFor(const ContentReader& kind) {
    static const std::array<std::pair<const char*, Maker>, 11> kinds{{
        {"panel", &LayoutBuilder::panel},
        {"image", &LayoutBuilder::image},
        {"text", &LayoutBuilder::text},
        {"button", &LayoutBuilder::button},
        {"toggle", &LayoutBuilder::toggle},
        {"picker", &LayoutBuilder::picker},
        {"slider", &LayoutBuilder::slider},
        {"vertical", &LayoutBuilder::column},
        {"horizontal", &LayoutBuilder::row},
        {"grid", &LayoutBuilder::grid},
        {"scroll", &LayoutBuilder::scroll},
    }};
    const std::string name = kind.text();
    for (const auto& [known, maker] : kinds)
        if (name == known) return maker;
    // This list is written by hand too: a kind added to the table needs adding here.
    kind.fail("'" + name +
              "' is no widget kind (panel, image, text, button, toggle, picker, slider, vertical, horizontal, grid, "
              "scroll)");
}

void LayoutBuilder::place(const ContentReader& element, UiRect& rect, Placement placement) const {
    // The layout group above decides the position, so anchors, offset and safe area are not read
    // for its children.
    if (placement == Placement::InContainer) {
        rect.setSizeDelta(element["size"].vec2());
        if (element.has("pivot")) rect.setPivot(element["pivot"].vec2());
        return;
    }
    const Anchors anchors = anchorsOf(element);
    const glm::vec2 span = anchors.max - anchors.min;
    // Only an element stretched along both axes may leave out `size`, which then becomes no size
    // delta. One stretched along a single axis, such as anchors [0, 1, 1, 1], still takes it from
    // the layout.
    const bool stretched = span.x != 0.0f && span.y != 0.0f;
    const glm::vec2 pivot = element.has("pivot") ? element["pivot"].vec2() : anchors.pivot;
    glm::vec2 offset = element.has("offset") ? element["offset"].vec2() : glm::vec2(0.0f);
    glm::vec2 size = stretched && !element.has("size") ? glm::vec2(0.0f) : element["size"].vec2();
    if (placement == Placement::OnScreen && element.boolean("safeArea", true)) {
        // The anchors measured on the screen less the margin all round, so a corner is inside it.
        const float margin = safeArea_;
        // With a margin of 40, `fill` has span 1 and pivot 0.5: the size shrinks by 80 and the
        // offset is 40 - 40 = 0, so it stays centred. `topRight` has no span, so its size is kept
        // and its offset is 40 * (1 - 2) = -40 on both axes, left and down from the corner. The
        // pivot term is there because the offset is measured from the pivot's place between the
        // anchors.
        size -= 2.0f * margin * span;
        offset += margin * (glm::vec2(1.0f) - 2.0f * anchors.min) - 2.0f * margin * span * pivot;
    }
    rect.setAnchors(anchors.min, anchors.max);
    rect.setPivot(pivot);
    rect.setAnchoredPosition(offset);
    rect.setSizeDelta(size);
}

LayoutBuilder::Anchors LayoutBuilder::anchorsOf(const ContentReader& element) {
    // Explicit anchors win over a named `anchor` and put the pivot in the middle.
    if (element.has("anchors")) {
        const std::vector<float> v = numbers(element["anchors"], 4, "[minX, minY, maxX, maxY]");
        return {{v[0], v[1]}, {v[2], v[3]}, glm::vec2(0.5f)};
    }
    const ContentReader anchor = element["anchor"];
    const std::string name = anchor.text();
    if (name == kFill) return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f)};
    // The point serves as pivot too, so a widget at `topRight` with no offset has its own top
    // right corner on its parent's.
    if (const std::optional<glm::vec2> point = pointNamed(name)) return {*point, *point, *point};
    anchor.fail("'" + name + "' names no side or corner (" + kPointNames + ", " + kFill + ")");
}

glm::vec2 LayoutBuilder::namedPoint(const ContentReader& name) {
    const std::string text = name.text();
    if (const std::optional<glm::vec2> point = pointNamed(text)) return *point;
    name.fail("'" + text + "' names no side or corner (" + kPointNames + ")");
}

// The button's name doubles as the operation it calls, and what follows the first colon is the
// argument: a name "open:shop" calls `open` with "shop".
void LayoutBuilder::bind(const ContentReader& name, Button& button) const {
    const std::string control = name.text();
    const std::string operation = control.substr(0, control.find(':'));
    // Held operations are taken aside first, because called() rejects them.
    if (operations_.isHeld(operation)) {
        const std::size_t colon = control.find(':');
        return hold(name, colon == std::string::npos ? "" : control.substr(colon + 1), button,
                    operations_.findHeld(operation));
    }
    std::string argument;
    const UiOperations::Call call = called(name, argument);
    // Call and argument are copied into the listener, since both are locals that end with this
    // function.
    button.onClick().addListener([call, argument] { call(argument); });
}

// Checks the operation while the layout is being built, so a misspelt name fails then and not at
// the first press.
UiOperations::Call LayoutBuilder::called(const ContentReader& name, std::string& argument) const {
    const std::string control = name.text();
    const std::size_t colon = control.find(':');
    // Without a colon the position is npos, and substr then takes the whole name.
    const std::string operation = control.substr(0, colon);
    argument = colon == std::string::npos ? "" : control.substr(colon + 1);
    if (!operations_.has(operation)) name.fail("calls '" + operation + "', which is no operation of this scene");
    // The colon alone counts as giving an argument: "open:" with nothing after it fails for an
    // operation that takes none.
    if (colon != std::string::npos && !operations_.takesArgument(operation))
        name.fail("gives an argument to '" + operation + "', which takes none");
    // Buttons never get this far with a held operation, as bind has passed it to hold; this
    // catches a toggle's `calls`.
    if (operations_.isHeld(operation)) name.fail("calls '" + operation + "', which is held, not called");
    return operations_.find(operation);
}

// Sends a value on press and 0 on release. Without an argument the value is 1; a name ending in
// ":-0.5" sends -0.5, then 0.
void LayoutBuilder::hold(const ContentReader& name, const std::string& argument, Button& button,
                         const UiOperations::HoldCall& call) {
    float value = 1.0f;
    const char* end = argument.data() + argument.size();
    if (!argument.empty()) {
        const auto [stop, fault] = std::from_chars(argument.data(), end, value);
        // The whole argument has to be a finite number: "0.5x" stops early, and "inf" parses but
        // is refused. from_chars also takes no leading space or plus sign.
        if (fault != std::errc() || stop != end || !std::isfinite(value))
            name.fail("sends '" + argument + "' while held, which is no number");
    }
    auto& events = button.gameObject().addComponent<UiPointerEvents>();
    events.onPointerDown().addListener([call, value] { call(value); });
    events.onPointerUp().addListener([call] { call(0.0f); });
}

void LayoutBuilder::look(const ContentReader& from, GameObject& object) {
    auto& image = object.addComponent<Image>();
    Color color = from["color"].color();
    // Opacity comes from the separate `alpha` entry and replaces any alpha the colour brought
    // along; without the entry the image is opaque.
    color.a = from.number("alpha", 1.0f);
    image.setColor(color);
    if (from.has("sprite")) image.setSprite(from["sprite"].text());
}

void LayoutBuilder::group(const ContentReader& element, LayoutGroup& layout) {
    // Without `padding` or `align` the group keeps its own defaults, while a missing `fit`
    // switches fitting off.
    if (element.has("padding")) {
        const std::vector<float> v = numbers(element["padding"], 4, "[left, right, top, bottom]");
        layout.setPadding({v[0], v[1], v[2], v[3]});
    }
    if (element.has("align")) layout.setChildAlignment(namedPoint(element["align"]));
    layout.setFitContent(element.boolean("fit", false));
}

void LayoutBuilder::settle(GameObject& canvas) {
    // Everything in place before the first frame, for whoever reads the rectangles at once.
    for (LayoutGroup* group : canvas.getComponentsInChildren<LayoutGroup>(true))
        if (group->isOutermost()) group->layout();
    // Lists come after the groups, because laying out a group can change the size of the content a
    // list scrolls over.
    for (ScrollList* list : canvas.getComponentsInChildren<ScrollList>(true)) list->refresh();
}

// The placement reaches the direct children only; each child's own maker chooses the one for the
// next level. Children are made in the order listed, which decides what covers what.
void LayoutBuilder::contents(const ContentReader& element, GameObject& object, Placement placement) {
    if (element.has("image")) look(element["image"], object);
    if (element.has("children"))
        for (const ContentReader& child : element["children"].items())
            this->element(child, object.transform(), placement);
}

void LayoutBuilder::panel(const ContentReader& element, GameObject& object) {
    contents(element, object, Placement::InPanel);
}

void LayoutBuilder::image(const ContentReader& element, GameObject& object) { look(element, object); }

void LayoutBuilder::text(const ContentReader& element, GameObject& object) {
    auto& label = object.addComponent<Text>();
    label.setRaycastTarget(false); // read-outs: presses go to what lies under them
    if (element.has("text")) label.setText(element["text"].text());
    // Passing the label's current size as the fallback keeps the Text default when the layout
    // gives none.
    label.setFontSize(element.integer("fontSize", label.fontSize()));
    if (element.has("color")) label.setColor(element["color"].color());
    if (element.has("align")) label.setAlignment(alignmentAt(namedPoint(element["align"])));
}

void LayoutBuilder::button(const ContentReader& element, GameObject& object) {
    // The element's own image replaces the layout's button style as a whole. The two are not
    // merged, so a colour, sprite or font size from the style is not carried over.
    const ContentReader face = element.has("image") ? element["image"] : layout_["buttonStyle"];
    look(face, object);
    auto& control = object.addComponent<Button>();
    control.setInteractable(element.boolean("interactable", true));
    bind(element["name"], control);
    label(element, face, object);
}

void LayoutBuilder::label(const ContentReader& element, const ContentReader& face, GameObject& object) {
    if (!element.has("label")) return;
    // Captions share the name "Label" and are not recorded in `made_`, unlike the widget they
    // belong to.
    GameObject& caption = scene_.createObject("Label", &object.transform());
    caption.addComponent<UiRect>().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& label = caption.addComponent<Text>();
    label.setText(element["label"].text());
    // The element's size wins, then the face's, then the Text default.
    label.setFontSize(element.integer("fontSize", face.integer("fontSize", label.fontSize())));
    label.setRaycastTarget(false);
}

void LayoutBuilder::toggle(const ContentReader& element, GameObject& object) {
    // The layout's toggle style: the face, and the mark over it that shows while the toggle is on.
    const ContentReader face = layout_["toggleStyle"];
    look(face, object);
    GameObject& mark = scene_.createObject("Checkmark", &object.transform());
    auto& markRect = mark.addComponent<UiRect>();
    markRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    markRect.setSizeDelta(glm::vec2(0.0f));
    look(face["check"], mark);
    // Presses on the mark go to the toggle's face under it.
    mark.getComponent<Image>()->setRaycastTarget(false);
    auto& control = object.addComponent<Toggle>();
    control.setInteractable(element.boolean("interactable", true));
    control.setGraphic(mark.getComponent<Image>());
    // The search starts at the parent, so a `toggleGroup` on the toggle's own element is not used.
    // A container's group is found because element adds it before the container's children are
    // made.
    control.setGroup(object.transform().parent()->gameObject().getComponentInParent<ToggleGroup>());
    // Set without notifying and before the listener is added, so a toggle that starts on doesn't
    // call its operation while the layout is built.
    control.setIsOnWithoutNotify(element.boolean("isOn", false));
    if (element.has("calls")) {
        std::string argument;
        const UiOperations::Call call = called(element["calls"], argument);
        // Switching off calls nothing, so moving between toggles of a group runs only the
        // operation of the one picked.
        control.onValueChanged().addListener([call, argument](bool on) {
            if (on) call(argument);
        });
    }
    label(element, face, object);
}

void LayoutBuilder::picker(const ContentReader& element, GameObject& object) {
    std::vector<Color> palette;
    for (const ContentReader& color : element["palette"].items()) palette.push_back(color.color());
    if (palette.empty()) element["palette"].fail("must list at least one colour");
    // The bars, swatch and ready colours are made inside ColorPicker::build, so they are not
    // recorded in `made_`; the picker's own object is.
    ColorPicker::build(object, palette);
}

void LayoutBuilder::slider(const ContentReader& element, GameObject& object) {
    if (element.has("image")) look(element["image"], object);
    auto& control = object.addComponent<Slider>();
    control.setMinValue(element["min"].number());
    control.setMaxValue(element["max"].number());
    control.setWholeNumbers(element.boolean("wholeNumbers", false));
    // Range and whole-number mode are set first, so the value is set against them. Without `value`
    // the bar starts at its minimum, not at 0.
    control.setValue(element.number("value", control.minValue()));
    control.setInteractable(element.boolean("interactable", true));
    // A part of the bar that follows its value, named after it, drawn as `face` says.
    const auto part = [&](const char* suffix, const ContentReader& face, glm::vec2 sizeDelta) -> UiRect& {
        GameObject& made = scene_.createObject(object.name() + suffix, &object.transform());
        // Recorded like a widget of its own: a slider named "Volume" adds "VolumeFill" and
        // "VolumeHandle".
        made_.add(made);
        auto& rect = made.addComponent<UiRect>();
        rect.setSizeDelta(sizeDelta);
        look(face, made);
        return rect;
    };
    // The fill has no size beyond its anchors, whereas the handle adds its own width and height.
    if (element.has("fill")) control.setFillRect(&part("Fill", element["fill"], glm::vec2(0.0f)));
    if (element.has("handle")) {
        // The knob a thumb takes: as wide as it says and that much taller than the bar; presses on
        // it go to the bar under it.
        const ContentReader knob = element["handle"];
        const std::vector<float> size = numbers(knob["size"], 2, "[width, height beyond the bar]");
        UiRect& handle = part("Handle", knob, {size[0], size[1]});
        handle.getComponent<Image>()->setRaycastTarget(false);
        control.setHandleRect(&handle);
    }
}

void LayoutBuilder::column(const ContentReader& element, GameObject& object) {
    line(element, object, LinearLayout::Direction::Vertical);
}

void LayoutBuilder::row(const ContentReader& element, GameObject& object) {
    line(element, object, LinearLayout::Direction::Horizontal);
}

// The group is configured before its children are made, but build arranges nothing until settle
// runs over the finished tree.
void LayoutBuilder::line(const ContentReader& element, GameObject& object, LinearLayout::Direction direction) {
    auto& layout = object.addComponent<LinearLayout>(direction);
    layout.setSpacing(element.number("spacing", 0.0f));
    group(element, layout);
    contents(element, object, Placement::InContainer);
}

void LayoutBuilder::grid(const ContentReader& element, GameObject& object) {
    auto& layout = object.addComponent<GridLayout>();
    layout.setCellSize(element["cell"].vec2());
    if (element.has("spacing")) layout.setSpacing(element["spacing"].vec2());
    layout.setColumns(element.integer("columns", 0));
    group(element, layout);
    // Children still go through place, which reads their `size`, although the grid then gives each
    // the cell's size.
    contents(element, object, Placement::InContainer);
}

void LayoutBuilder::scroll(const ContentReader& element, GameObject& object) {
    // A clear face under the items, so a drag between them scrolls too.
    object.addComponent<Image>().setColor(Color::clear());
    auto& list = object.addComponent<ScrollList>();
    // The content is an element with a kind of its own, for example a column or grid holding the
    // items. Placed as in a panel, it reads its anchors and gets no safe area margin.
    GameObject& content = this->element(element["content"], object.transform(), Placement::InPanel);
    // The rectangle is there whatever the content's kind, because element adds one to each object
    // it makes.
    list.setContent(content.getComponent<UiRect>());
}

} // namespace engine
