#include "engine/physics/detail/JointState.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

namespace {

// How much of a joint's stretch is taken back each step, and how hard the solver works at it:
// a figure hitting the ground at speed comes apart at the world's own settings.
constexpr float kLinearErp = 0.8f;
constexpr int kIterations = 30;

// The joint's axes as a rotation: x along the main axis, y along the secondary one made square
// to it.
glm::quat frameOf(const glm::vec3& axis, const glm::vec3& secondary) {
    glm::vec3 x = math::normalizedOrZero(axis);
    if (x == glm::vec3(0.0f)) x = math::kRight;
    glm::vec3 y = math::normalizedOrZero(math::projectOnPlane(secondary, x));
    if (y == glm::vec3(0.0f))
        y = math::normalizedOrZero(glm::cross(std::abs(x.y) < 0.9f ? math::kUp : math::kForward, x));
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

// A frame given in an object's frame, moved into its body's centre-of-mass frame.
btTransform inBodyFrame(const glm::vec3& position, const glm::quat& rotation, const Rigidbody& body) {
    return toBt(position - body.centerOfMass(), rotation);
}

btVector3 radians(const glm::vec3& degrees) { return toBt(degrees * math::kDeg2Rad); }

} // namespace

JointState::JointState(Joint& joint) : owner(joint) {}

JointState::~JointState() = default;

void JointState::captureRest() {
    Rigidbody* other = owner.connectedBody();
    if (!other) {
        rest.reset();
        return;
    }
    const Transform& a = owner.transform();
    const Transform& b = other->transform();
    glm::quat frame = frameOf(owner.axis(), owner.secondaryAxis());
    glm::vec3 worldAnchor = a.position() + a.rotation() * owner.anchor();
    glm::quat toB = glm::inverse(b.rotation());
    rest = Rest{owner.anchor(), frame, toB * (worldAnchor - b.position()), glm::normalize(toB * a.rotation() * frame)};
}

void JointState::build(Rigidbody& selfBody, Rigidbody& connectedBody) {
    // Bullet measures the second frame's turn from the first: the connected body comes first, so
    // the angles are this body's turn relative to the one it hangs on.
    constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        *connectedBody.state().body, *selfBody.state().body,
        inBodyFrame(rest->connectedPosition, rest->connectedRotation, connectedBody),
        inBodyFrame(rest->selfPosition, rest->selfRotation, selfBody), RO_XYZ);
    constraint->setLinearLowerLimit(btVector3(0, 0, 0));
    constraint->setLinearUpperLimit(btVector3(0, 0, 0));
    for (int axis = 0; axis < 3; ++axis) constraint->setParam(BT_CONSTRAINT_STOP_ERP, kLinearErp, axis);
    constraint->setOverrideNumSolverIterations(kIterations);
    // Bullet counts this constraint's angles the other way round from the right-hand rule.
    Joint::AngularLimits limits = owner.angularLimits();
    constraint->setAngularLowerLimitReversed(radians(limits.lower));
    constraint->setAngularUpperLimitReversed(radians(limits.upper));
    self = &selfBody;
    connected = &connectedBody;
    selfCentre = selfBody.centerOfMass();
    connectedCentre = connectedBody.centerOfMass();
    dirty = false;
}

bool JointState::builtFor(const Rigidbody* selfBody, const Rigidbody* connectedBody) const {
    return constraint && !dirty && self == selfBody && connected == connectedBody &&
           selfCentre == selfBody->centerOfMass() && connectedCentre == connectedBody->centerOfMass();
}

} // namespace engine::detail
