/*
 * Reads the maps' look from content into one plain struct, giving the reader a range for the
 * sizes, widths and margin so that the drawing code need not check them again. Regions and letters
 * land in arrays indexed by their enum's numeric value, which is how region() and letter() find
 * them later.
 */
#include "game/map/MapLook.h"

#include "game/world/WorldLayout.h"

namespace {

constexpr float kMaxPixels = 400.0f; // of any line's width or icon's size
constexpr int kMaxFontSize = 120;

MapLook::Line lineOf(const engine::ContentReader& line) {
    return {line["color"].color(), line["width"].number(1.0f, kMaxPixels)};
}

MapLook::Sprite spriteOf(const engine::ContentReader& sprite) {
    return {sprite["sprite"].text(), sprite["size"].number(1.0f, kMaxPixels)};
}

} // namespace

MapLook MapLook::read(const engine::ContentReader& look) {
    MapLook made;
    const engine::ContentReader world = look["world"];
    made.worldMin = world["min"].vec2();
    made.worldMax = world["max"].vec2();
    // Strict on both axes, because onFullMap() divides by the difference: a min of 0,0 with a max
    // of 100,0 fails on the second axis.
    if (made.worldMax.x <= made.worldMin.x || made.worldMax.y <= made.worldMin.y)
        world["max"].fail("must lie north-east of min");
    using Type = ComponentsLoader::WorldComponentType;
    // The array has four slots indexed by the type's value; showing a further type needs a larger
    // array as well as an entry here.
    for (Type type : {Type::CITY, Type::OFFROAD, Type::AIRPORT, Type::PORT}) {
        const engine::ContentReader region = look["regions"][WorldLayout::nameOf(type)];
        made.regions[static_cast<std::size_t>(type)] = {region["name"].text(), region["color"].color()};
    }
    made.land = look["land"].color();
    made.sea = look["sea"].color();
    made.regionFontSize = look["regionFontSize"].integer(1, kMaxFontSize);
    made.regionLabelHeight = look["regionLabelHeight"].number(1.0f, kMaxPixels);
    made.roads = lineOf(look["roads"]);
    made.route = lineOf(look["route"]);
    made.rider = lineOf(look["rider"]);
    // The same "rider" entry gives the line's colour and width above and the size here.
    made.riderSize = look["rider"]["size"].number(1.0f, kMaxPixels);
    const engine::ContentReader markers = look["markers"];
    made.markerSize = markers["size"].number(1.0f, kMaxPixels);
    made.fullMapMarkerSize = markers["fullMapSize"].number(1.0f, kMaxPixels);
    made.markerFontSize = markers["fontSize"].integer(1, kMaxFontSize);
    made.markerLetterColor = markers["letterColor"].color();
    for (QuestType type : AllQuestTypes)
        made.letters[static_cast<std::size_t>(type)] = markers["letters"][QuestTypeName(type)].text();
    made.gold = spriteOf(look["gold"]);
    made.freeCoins = spriteOf(look["freeCoins"]);
    // The overlay clamps the goal between the margin and one minus it: 0.1 gives 0.1 to 0.9. At
    // 0.5 the two bounds meet, and beyond that they would cross.
    made.edgeMargin = look["edgeMargin"].number(0.0f, 0.5f);
    return made;
}
