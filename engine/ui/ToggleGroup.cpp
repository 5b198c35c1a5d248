/*
 * Tracks member toggles through handles and keeps one on at a time by switching the rest off,
 * while Toggle calls in to join, leave and ask whether another is on.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const Handle<Toggle>& member : members_)
        if (Toggle* toggle = member.get()) live.push_back(toggle);
    return live;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> on = toggles();
    std::erase_if(on, [](const Toggle* toggle) { return !toggle->isOn(); });
    return on;
}

void ToggleGroup::add(Toggle& toggle) {
    // Destroyed members leave empty handles, which are dropped on each join so the list does not
    // keep growing.
    std::erase_if(members_, [](const Handle<Toggle>& member) { return !member; });
    members_.emplace_back(toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
    std::erase_if(members_, [&toggle](const Handle<Toggle>& member) { return !member || member == &toggle; });
}

bool ToggleGroup::anyOtherOn(const Toggle& toggle) const {
    const std::vector<Toggle*> on = activeToggles();
    return std::any_of(on.begin(), on.end(), [&toggle](const Toggle* other) { return other != &toggle; });
}

void ToggleGroup::turnOthersOff(Toggle& on, bool notify) {
    // Loops over a copy, since listeners told by set may add or remove members meanwhile.
    for (Toggle* other : toggles())
        if (other != &on) other->set(false, notify);
}

} // namespace engine
