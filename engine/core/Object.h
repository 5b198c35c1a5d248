#pragma once
// Base of everything a scene owns (objects and components): a name and a lifetime token that weak
// handles watch, so a reference can tell when its target is gone.
#include <memory>
#include <string>

namespace engine {

struct LifetimeToken {
    bool alive = true;
};

class Object {
public:
    explicit Object(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<LifetimeToken>& lifetime() const { return token_; }

private:
    std::string name_;
    std::shared_ptr<LifetimeToken> token_ = std::make_shared<LifetimeToken>();
};

} // namespace engine
