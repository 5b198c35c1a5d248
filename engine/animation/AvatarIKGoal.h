#pragma once
// The limbs that inverse kinematics can place.
namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

} // namespace engine
