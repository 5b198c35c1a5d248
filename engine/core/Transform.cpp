/*
 * Keeps the tree of transforms and answers world-space questions from local values. Only local
 * position, rotation and scale are stored; world values are worked out on request by walking up
 * the parents, so a parent's move reaches its descendants with no update pass. World setters go
 * the other way, turning the given value into the parent's space. Changes of pose or parent bump
 * counters that version() sums.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // A descendant as parent would close a loop, and root() and the world getters would then walk
    // up forever.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read before detaching, since these values depend on the old parent chain.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (&parent_->gameObject().scene() != &gameObject().scene()) parent_->gameObject().scene().adopt(gameObject());
    }
    ++parentLinkVersion_;
    // To keep the world pose, local values are derived again from the new parent: world scale 4
    // under a parent scale of 2 is stored as 2. Otherwise the local values stand and the world
    // pose changes.
    if (worldPositionStays) {
        setPositionAndRotation(worldPosition, worldRotation);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale_ = worldScale / parentScale;
    }
    gameObject().refreshActiveInHierarchy();
    touch();
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(siblingIndex()));
    // The index counts places with this transform already taken out. With children A, B, C, moving
    // A to 1 gives B, A, C; moving it to 9 is cut to 2 and gives B, C, A.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

Transform* Transform::find(std::string_view path) const {
    std::string_view head = path.substr(0, path.find('/'));
    std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (rest.empty()) return c;
        // Siblings may share a name, so a branch that lacks the rest of the path doesn't end the
        // search.
        if (Transform* found = c->find(rest)) return found;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

glm::vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }

void Transform::setLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    touch();
}
void Transform::setLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    touch();
}
void Transform::setLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    touch();
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(math::euler(degrees)); }

glm::vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

glm::vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }

// Multiplied axis by axis with rotations ignored, so for a rotated child of an unevenly scaled
// parent it is only approximate.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const glm::vec3& position) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
    touch();
}

void Transform::setRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
    touch();
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(math::euler(degrees)); }

void Transform::setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    setPosition(position);
    setRotation(rotation);
}

glm::vec3 Transform::forward() const { return rotation() * math::kForward; }
glm::vec3 Transform::right() const { return rotation() * math::kRight; }
glm::vec3 Transform::up() const { return rotation() * math::kUp; }

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, rotate, then move. Unrotated, with scale 2 and position (5, 0,
    // 0), local (1, 0, 0) lands at (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Only rotation applies, so unlike transformPoint this keeps the vector's length whatever the
// scale.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::translate(const glm::vec3& delta, bool inWorldSpace) {
    setPosition(position() + (inWorldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
    glm::quat turn = math::euler(eulerDegrees);
    // Multiplied on the left, the turn is about the world's axes; on the right, about the
    // transform's own.
    if (inWorldSpace) setRotation(turn * rotation());
    else setLocalRotation(localRotation_ * turn);
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - position();
    // Within a millionth of a unit of the target there is no usable direction, so the rotation
    // stays.
    if (glm::dot(direction, direction) > 1e-12f) setRotation(math::lookRotation(direction, worldUp));
}

const std::shared_ptr<LifetimeToken>& lifetimeOf(const Transform* transform) {
    return transform->gameObject().lifetime();
}

std::uint64_t Transform::version() const {
    // Summing up the chain shows an ancestor's change without touching its children: 3 here under
    // a parent at 5 reads 8, then 9 once the parent moves.
    std::uint64_t total = localVersion_ + parentLinkVersion_;
    return parent_ ? total + parent_->version() : total;
}

} // namespace engine
