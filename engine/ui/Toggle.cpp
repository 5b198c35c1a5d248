/*
 * Flips an on/off state under the rule of an optional group, with presses, setters and the group
 * itself all passing through set.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setGroup(ToggleGroup* group) {
    if (group == group_.get()) return;
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    if (!group) return;
    group->add(*this);
    if (isOn_) group->turnOthersOff(*this, true);
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    showState();
}

void Toggle::showState() const {
    if (Graphic* shown = graphic_.get()) shown->gameObject().setActive(isOn_);
}

void Toggle::click() {
    if (acceptsInput()) setIsOn(!isOn_);
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* group = group_.get();
    // Refused if it would leave the group with none on.
    if (!on && group && !group->allowSwitchOff() && !group->anyOtherOn(*this)) return;
    // Stored before the group acts: each other toggle then finds this one on through anyOtherOn,
    // so its own switch-off is not refused.
    isOn_ = on;
    showState();
    if (on && group) group->turnOthersOff(*this, notify);
    if (notify) onValueChanged_.invoke(on);
}

} // namespace engine
