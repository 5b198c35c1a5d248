#pragma once
// The plan of the open world as content/world.json lays it out: the four regions with their areas
// and scenery files, the land round them, the sea round the land, the roads that join them, the
// spawn points and the traffic lanes. Positions are world positions.
#include "engine/content/ContentReader.h"
#include "game/scenes/RideBuilder.h"
#include "game/world/ComponentsLoader.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

struct WorldLayout {
    using Type = ComponentsLoader::WorldComponentType;

    struct Region {
        Type type;
        bool active;
        glm::vec3 center;
        glm::vec2 size; // along X and Z
        std::string file;
        // Whether `point` lies over the region's area, grown by `margin` on every side.
        bool contains(const glm::vec3& point, float margin = 0.0f) const;
        // The region's scenery file, its faults named as the region's.
        engine::ContentReader content() const;
    };
    struct Area {
        glm::vec2 min, max;
    };
    // The sea all round the land, to the horizon. It has no bed: what goes in sinks out of the world.
    struct Sea {
        float level; // height of the surface
        float reach; // metres it runs past the land on every side
    };
    // A road from region `from` to region `to`, with the streaming gates `gates` metres along it.
    struct Road {
        std::string name;
        Type from, to;
        float width;
        float gates;
        std::vector<glm::vec3> points;
        float length() const;
        // The point `distance` metres along the road and the direction it runs there.
        glm::vec3 pointAt(float distance, glm::vec3* direction = nullptr) const;
    };
    struct Lane {
        std::string name;
        float speed;
        std::vector<glm::vec3> points;
        std::vector<int> next;
    };

    std::vector<Region> regions;
    std::vector<Area> countryside;
    Sea sea{};
    float respawnBelow = 0.0f; // a bike lower than this has left the world and is put back
    std::vector<Road> roads;
    SpawnPoint standardSpawnPoint;
    std::vector<SpawnPoint> spawnPoints;
    std::vector<Lane> lanes;

    static WorldLayout load(const std::string& file = "world.json");
    static WorldLayout read(const engine::ContentReader& world);
    const Region& region(Type type) const;
    Area land() const;                            // the rectangle round the countryside and every region
    int laneIndex(const std::string& name) const; // -1 when there is none of that name
    static std::string nameOf(Type type);
};
