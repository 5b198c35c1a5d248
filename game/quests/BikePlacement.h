#pragma once
// Puts the ridden bike somewhere at once and at rest, facing a yaw: its transform and its body
// both, since the riding code queues turns of the body from its heading of the frame before.
#include "game/quests/QuestPlace.h"

namespace engine {
class Transform;
}

namespace BikePlacement {

// `bike` is the ridden bike's transform (the object carrying BikeControl).
void Place(engine::Transform& bike, const QuestPlace& place);

} // namespace BikePlacement
