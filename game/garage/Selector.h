#pragma once
// Holds the catalogue's bike objects under one root and shows exactly one of them: the garage's
// turntable and the world each have one, and the garage's browser pages through it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class Selector : public engine::Component {
public:
    engine::Handle<engine::Transform> BikeRoot;
    glm::vec3 rotationAngle{0.0f};
    std::vector<engine::Handle<engine::GameObject>> bikeList;
    std::int32_t index = 0;
    bool alreadyInitialized = false;

    void start() override;

    void InitializeObjects();
    // `_index` must lie inside bikeList.
    void EnableBikeOnScene(std::int32_t _index);
    void ToggleNextCar(bool isToggleLeft);
    // The position one step left or right of the shown bike, past either end the other end.
    std::int32_t NeighbourIndex(bool isToggleLeft) const;
    void BikeSelect();

    engine::GameObject& CurrentBike() const { return *bikeList.at(static_cast<std::size_t>(index)); }
};
