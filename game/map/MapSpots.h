#pragma once
// The pickups and spots the maps show. They are all built with the world, so they are found once;
// each shows while it can still be taken (a collected coin goes), in a region streamed out too.
#include "engine/core/Handle.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/map/MapLook.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

class MapSpots {
public:
    struct Spot {
        glm::vec3 position;
        const MapLook::Sprite& sprite;
    };

    void collect(const MapLook& look);
    void forEachLive(const std::function<void(const Spot&)>& visit) const;

private:
    // Every object carrying a `T`, live while `live` says so.
    template <class T> void gather(const MapLook::Sprite& sprite, std::function<bool(const T&)> live = {}) {
        for (T* spot : engine::findObjectsOfType<T>(true)) {
            engine::Handle<T> handle(*spot);
            entries_.push_back({&sprite,
                                [handle, live] {
                                    const T* found = handle.get();
                                    return found && found->gameObject().activeSelf() && (!live || live(*found));
                                },
                                [handle] { return handle->transform().position(); }});
        }
    }

    struct Entry {
        const MapLook::Sprite* sprite;
        std::function<bool()> live;
        std::function<glm::vec3()> position;
    };
    std::vector<Entry> entries_;
};
