/*
 * Keeps a growing pool of icon objects under one parent and hands them out again each frame.
 * begin() resets the count of placed icons, marker() and sprite() each take the next slot through
 * next(), and end() switches off the slots left over. A slot has no fixed kind, so whoever takes
 * it must set its sprite, colour and letter anew.
 */
#include "game/map/MapIcons.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/quests/QuestMarkerBuilder.h"

// The look is kept by reference and must outlive this object. With a tap given, the buttons
// capture `this`, so the object must also stay at one address while its icons exist.
MapIcons::MapIcons(engine::Transform& parent, const MapLook& look, float markerSize, std::string tapName, Tap tap)
    : parent_(parent), look_(look), markerSize_(markerSize), tapName_(std::move(tapName)), tap_(std::move(tap)) {}

void MapIcons::marker(QuestType type, glm::vec2 at) {
    Icon& icon = next(at, markerSize_);
    icon.face->setSprite("circle");
    icon.face->setColor(QuestMarkerBuilder::colourOf(type));
    icon.letter->setText(look_.letter(type));
    icon.letter->gameObject().setActive(true);
}

// The slot may have been a marker last frame, so the white face clears the type's colour and the
// letter is hidden.
void MapIcons::sprite(const MapLook::Sprite& sprite, glm::vec2 at) {
    Icon& icon = next(at, sprite.size);
    icon.face->setSprite(sprite.sprite);
    icon.face->setColor(engine::Color::white());
    icon.letter->gameObject().setActive(false);
}

void MapIcons::end() {
    for (std::size_t i = placed_; i < icons_.size(); ++i) icons_[i].object->setActive(false);
}

// Both anchors sit on the same point, so the size delta is the icon's whole size, whatever the
// parent's size. The returned reference lasts until the pool next grows; callers finish with it
// before placing another icon.
MapIcons::Icon& MapIcons::next(glm::vec2 at, float size) {
    if (placed_ == icons_.size()) icons_.push_back(make());
    Icon& icon = icons_[placed_++];
    auto* rect = icon.object->getComponent<engine::UiRect>();
    rect->setAnchors(at, at);
    rect->setSizeDelta(glm::vec2(size));
    icon.object->setActive(true);
    return icon;
}

// The new icon's index is the pool's current size, which is the slot next() puts it in, so a tap
// reports the icon's place in the order.
MapIcons::Icon MapIcons::make() {
    const std::size_t index = icons_.size();
    const bool taps = static_cast<bool>(tap_);
    engine::GameObject& object =
        engine::createObject(taps ? tapName_ + ":" + std::to_string(index) : "mapIcon", parent_.get());
    object.addComponent<engine::UiRect>();
    auto& face = object.addComponent<engine::Image>();
    face.setRaycastTarget(taps);
    if (taps) object.addComponent<engine::Button>().onClick().addListener([this, index] { tap_(index); });
    engine::GameObject& letterObject = engine::createObject("mapIconLetter", &object.transform());
    auto& letterRect = letterObject.addComponent<engine::UiRect>();
    // Stretched over the whole disc: anchors at the corners and no extra size.
    letterRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    letterRect.setSizeDelta(glm::vec2(0.0f));
    auto& letter = letterObject.addComponent<engine::Text>();
    letter.setFontSize(look_.markerFontSize);
    letter.setColor(look_.markerLetterColor);
    letter.setRaycastTarget(false);
    return {object, face, letter};
}
