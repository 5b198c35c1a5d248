#pragma once
// A point box of a street run: any bike riding into it gives its points to the course it belongs
// to, once, and the box is gone.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>

class StreetX;

class PointBox : public engine::Component {
public:
    std::int32_t pointCount = 0; // below 0 it takes points away
    engine::Handle<StreetX> _course;
    bool collected = false; // taken: the box goes at the end of the frame and pays nothing more

    void onTriggerEnter(engine::Collider& other) override;
};
