#pragma once
// How the maps draw what they show, as content/ui/map.json gives it: the area of the full map,
// the regions' names and colours, the roads, the route, the rider, and the icons of the markers
// (their type's colour and letter) and of the pickups.
#include "engine/content/ContentReader.h"
#include "engine/core/Color.h"
#include "game/save/QuestType.h"
#include "game/world/ComponentsLoader.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

struct MapLook {
    struct Line {
        engine::Color color;
        float width;
    };
    struct RegionLook {
        std::string name;
        engine::Color color;
    };
    struct Sprite {
        std::string sprite;
        float size;
    };

    glm::vec2 worldMin{0.0f}, worldMax{1.0f}; // the full map's area, world x and z
    std::array<RegionLook, 4> regions;        // by WorldComponentType
    engine::Color land, sea;
    int regionFontSize = 40;
    float regionLabelHeight = 0.0f; // pixels of the name over the region's top edge
    Line roads{}, route{};
    Line rider{};
    float riderSize = 0.0f;
    float markerSize = 0.0f, fullMapMarkerSize = 0.0f;
    int markerFontSize = 30;
    engine::Color markerLetterColor;
    std::array<std::string, AllQuestTypes.size()> letters;
    Sprite gold, freeCoins;
    float edgeMargin = 0.0f; // fraction of the minimap kept free where the goal's icon waits at its edge

    static MapLook read(const engine::ContentReader& look);
    const RegionLook& region(ComponentsLoader::WorldComponentType type) const {
        return regions[static_cast<std::size_t>(type)];
    }
    const std::string& letter(QuestType type) const { return letters[static_cast<std::size_t>(type)]; }
    // Where a world point lies on the full map: 0,0 its lower-left (west, south) corner.
    glm::vec2 onFullMap(glm::vec2 world) const { return (world - worldMin) / (worldMax - worldMin); }
};
