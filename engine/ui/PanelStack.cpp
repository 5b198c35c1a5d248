/*
 * Two lists hold the state: the registered panels, and a record for each opening in the order they
 * were made. Records refer to panels by index, which stays valid because panels are only appended.
 * Opening a panel stores the siblings it hid in its record, and closing it takes the record out
 * and shows those siblings again.
 */
#include "engine/ui/PanelStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void PanelStack::add(GameObject& panel, bool closesSiblings) {
    panels_.push_back({Handle<GameObject>(panel), panel.name(), closesSiblings});
}

std::size_t PanelStack::find(const std::string& name) const {
    // The first live match wins; an entry whose object is gone is passed over but keeps its slot,
    // so later indices don't shift.
    for (std::size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i].name == name && panels_[i].object) return i;
    return kNone;
}

std::size_t PanelStack::known(const std::string& name) const {
    const std::size_t panel = find(name);
    if (panel == kNone) Log::warning("PanelStack: no panel named '" + name + "'");
    return panel;
}

void PanelStack::show(std::size_t panel, bool shown) const {
    if (GameObject* object = panels_[panel].object.get()) object->setActive(shown);
}

bool PanelStack::isOpen(const std::string& name) const {
    const std::size_t panel = find(name);
    return panel != kNone && panels_[panel].object->activeSelf();
}

void PanelStack::open(const std::string& name) {
    const std::size_t panel = known(name);
    if (panel == kNone) return;
    // A panel already in the list keeps its place: it isn't raised to the top, nor shown again if
    // a sibling has hidden it.
    if (std::any_of(opened_.begin(), opened_.end(), [panel](const Opening& o) { return o.panel == panel; })) return;
    Opening opening{panel, {}};
    // Only siblings showing now are recorded. If A is shown and B is not when C opens, C's record
    // holds A alone, and closing C leaves B hidden.
    if (panels_[panel].closesSiblings)
        for (std::size_t other = 0; other < panels_.size(); ++other)
            if (other != panel && isOpen(panels_[other].name)) {
                show(other, false);
                opening.hidden.push_back(other);
            }
    show(panel, true);
    opened_.push_back(std::move(opening));
}

void PanelStack::close(const std::string& name) {
    const std::size_t panel = known(name);
    if (panel == kNone) return;
    // This also hides a panel that was active without having been opened through the stack.
    show(panel, false);
    // Closed on purpose: no panel that hid it brings it back.
    for (Opening& opening : opened_) std::erase(opening.hidden, panel);
    auto it = std::find_if(opened_.begin(), opened_.end(), [panel](const Opening& o) { return o.panel == panel; });
    if (it == opened_.end()) return;
    // Copied first, because erasing the record destroys its list.
    const std::vector<std::size_t> hidden = it->hidden;
    opened_.erase(it);
    for (std::size_t sibling : hidden) show(sibling, true);
}

void PanelStack::setOpen(const std::string& name, bool open) {
    if (open) this->open(name);
    else close(name);
}

void PanelStack::back() {
    if (!opened_.empty()) close(panels_[opened_.back().panel].name);
}

std::vector<std::string> PanelStack::opened() const {
    std::vector<std::string> names;
    for (const Opening& opening : opened_) names.push_back(panels_[opening.panel].name);
    return names;
}

} // namespace engine
