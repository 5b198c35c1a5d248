#pragma once
// Makes the interface of a scene from its layout file (content/ui/<scene>.json): a canvas whose
// panels are anchored to the screen's edges and corners inside a safe-area margin, with their
// texts, images, sliders, buttons, toggles (a container may gather its toggles into a group),
// colour pickers, layout containers and scrolling lists. The game hands over the operations its
// controls may call; each button calls the one its name gives (a held operation on press and on
// release), a toggle the one its "calls" gives when it turns on. A fault of the file
// (a missing or malformed field, an unknown widget kind or operation) throws a ContentError naming
// the file and the field.
#include "engine/content/ContentReader.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiOperations.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

class Button;
class Scene;
class Transform;
class UiRect;

class LayoutBuilder {
public:
    // `file` is relative to the content folder ("ui/ride.json").
    static UiLayout build(Scene& scene, const std::string& file, const UiOperations& operations);
    static UiLayout build(Scene& scene, const ContentReader& layout, const UiOperations& operations);

private:
    using Maker = void (LayoutBuilder::*)(const ContentReader& element, GameObject& object);
    // Where an element goes: on the screen (inside the safe area unless it says otherwise), in a
    // panel, or wherever its layout container puts it (it gives only its size and pivot).
    enum class Placement { OnScreen, InPanel, InContainer };
    struct Anchors {
        glm::vec2 min{0.5f};
        glm::vec2 max{0.5f};
        glm::vec2 pivot{0.5f};
    };

    LayoutBuilder(Scene& scene, const ContentReader& layout, const UiOperations& operations, GameObject& canvas);

    GameObject& element(const ContentReader& element, Transform& parent, Placement placement);
    static Maker makerFor(const ContentReader& kind);
    void place(const ContentReader& element, UiRect& rect, Placement placement) const;
    // The element's face (its optional image) and its children.
    void contents(const ContentReader& element, GameObject& object, Placement placement);
    static Anchors anchorsOf(const ContentReader& element);
    static glm::vec2 namedPoint(const ContentReader& name);
    void bind(const ContentReader& name, Button& button) const;
    // The operation a control's name (or "calls") gives, with its argument; never a held one.
    UiOperations::Call called(const ContentReader& name, std::string& argument) const;
    // A control held down: its value while a press lasts, 0 when the press ends.
    static void hold(const ContentReader& name, const std::string& argument, Button& button,
                     const UiOperations::HoldCall& call);
    static void look(const ContentReader& from, GameObject& object);
    static void group(const ContentReader& element, LayoutGroup& layout);
    static void settle(GameObject& canvas);

    void panel(const ContentReader& element, GameObject& object);
    void image(const ContentReader& element, GameObject& object);
    void text(const ContentReader& element, GameObject& object);
    void button(const ContentReader& element, GameObject& object);
    void toggle(const ContentReader& element, GameObject& object);
    void picker(const ContentReader& element, GameObject& object);
    void label(const ContentReader& element, const ContentReader& face, GameObject& object);
    void slider(const ContentReader& element, GameObject& object);
    void column(const ContentReader& element, GameObject& object);
    void row(const ContentReader& element, GameObject& object);
    void line(const ContentReader& element, GameObject& object, LinearLayout::Direction direction);
    void grid(const ContentReader& element, GameObject& object);
    void scroll(const ContentReader& element, GameObject& object);

    Scene& scene_;
    const ContentReader& layout_;
    const UiOperations& operations_;
    float safeArea_;
    UiLayout made_;
};

} // namespace engine
