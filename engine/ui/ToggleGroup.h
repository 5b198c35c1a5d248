#pragma once
// A set of toggles of which at most one is on (the choices of one setting). Unless it allows
// switching off, the one that is on cannot be turned off except by turning another one on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    // Its live members in the order they joined.
    std::vector<Toggle*> toggles() const;
    // The members that are on, in the order they joined.
    std::vector<Toggle*> activeToggles() const;
    bool anyTogglesOn() const { return !activeToggles().empty(); }

private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    bool anyOtherOn(const Toggle& toggle) const;
    void turnOthersOff(Toggle& on, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> members_;
};

} // namespace engine
