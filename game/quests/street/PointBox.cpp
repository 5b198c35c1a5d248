#include "game/quests/street/PointBox.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/quests/street/StreetX.h"
#include "game/riding/BikeControl.h"

void PointBox::onTriggerEnter(engine::Collider& other) {
    // Removal waits for the end of the frame, and a bike may touch the box again before then.
    if (collected || !other.gameObject().getComponent<BikeControl>()) return;
    collected = true;
    if (_course) _course->AddPoints(pointCount);
    engine::destroy(gameObject());
}
