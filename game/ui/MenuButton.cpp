/*
 * Builds the button as two objects: a face that draws the shape and takes the click, and a child
 * that carries the text. The caller gets the button and can add further listeners to it.
 */
#include "game/ui/MenuButton.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

engine::Button& MenuButton::make(engine::GameObject& parent, const std::string& name, const std::string& label,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> onClick) {
    engine::Scene& scene = parent.scene();
    engine::GameObject& object = scene.createObject(name, &parent.transform());
    auto& rect = object.addComponent<engine::UiRect>();
    // Both anchors are one point, so the size delta below is the button's full size.
    rect.setAnchors(anchor, anchor);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    auto& face = object.addComponent<engine::Image>();
    face.setSprite("rounded");
    face.setColor({0.95f, 0.5f, 0.1f, 0.95f});
    auto& button = object.addComponent<engine::Button>();
    button.onClick().addListener(std::move(onClick));

    engine::GameObject& caption = scene.createObject("Label", &object.transform());
    // Anchored corner to corner, so the caption follows the face's size.
    caption.addComponent<engine::UiRect>().setAnchors({0, 0}, {1, 1});
    auto& text = caption.addComponent<engine::Text>();
    text.setText(label);
    text.setFontSize(44);
    // Keeps the caption from catching the pointer in front of the face.
    text.setRaycastTarget(false);
    return button;
}
