#pragma once
// How a force given to a rigid body is applied: as a force or an acceleration over the next
// step, or at once as an impulse or a change of velocity.
namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

} // namespace engine
