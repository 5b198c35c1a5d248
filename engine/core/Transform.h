#pragma once
// Where a scene object is: local position, rotation and scale relative to its parent, and the
// world values derived from the parent chain.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct LifetimeToken;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose unless told otherwise; moves the object into the parent's scene.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t index) const { return children_.at(index); }
    // Position among the parent's children: later siblings draw over earlier ones in the UI.
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    // A descendant by path of names, "Body/Rider/Head"; nullptr when absent.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void setLocalPosition(const glm::vec3& position);
    void setLocalRotation(const glm::quat& rotation);
    void setLocalScale(const glm::vec3& scale);
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& position);
    void setRotation(const glm::quat& rotation);
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    void translate(const glm::vec3& delta, bool inWorldSpace = false);
    void rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Bumped on every change of this transform or an ancestor; lets physics notice teleports.
    std::uint64_t version() const;

private:
    friend class GameObject;
    struct LifetimeToken;
    friend class Scene;

    void detachFromParent();
    void touch() { ++localVersion_; }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    std::uint64_t localVersion_ = 0;
    std::uint64_t parentLinkVersion_ = 0;
};

// A transform lives exactly as long as its object.
const std::shared_ptr<LifetimeToken>& lifetimeOf(const Transform* transform);

} // namespace engine
