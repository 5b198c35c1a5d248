#pragma once
// The icons a map draws over its picture, kept from one frame to the next: a marker's icon is a
// disc in its type's colour with the type's letter, a pickup's its sprite. Each frame the map
// places the icons it shows, from the first; those it did not place hide. An icon may answer a
// tap (the full map's markers), under the control name `tapName` + ":" + its place in the order.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/map/MapLook.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class MapIcons {
public:
    using Tap = std::function<void(std::size_t icon)>;

    MapIcons(engine::Transform& parent, const MapLook& look, float markerSize, std::string tapName = {}, Tap tap = {});

    void begin() { placed_ = 0; }
    // `at`: fractions of the parent's rectangle.
    void marker(QuestType type, glm::vec2 at);
    void sprite(const MapLook::Sprite& sprite, glm::vec2 at);
    void end(); // hides the icons not placed since begin()

private:
    struct Icon {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::Image> face;
        engine::Handle<engine::Text> letter;
    };
    Icon& next(glm::vec2 at, float size);
    Icon make();

    engine::Handle<engine::Transform> parent_;
    const MapLook& look_;
    float markerSize_;
    std::string tapName_;
    Tap tap_;
    std::vector<Icon> icons_;
    std::size_t placed_ = 0;
};
