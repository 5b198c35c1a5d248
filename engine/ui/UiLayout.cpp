/*
 * Looks up the objects of one layout by name through handles; an entry whose handle is empty
 * raises the same ContentError as a name that was never added.
 */
#include "engine/ui/UiLayout.h"

#include "engine/ui/PanelStack.h"

namespace engine {

UiLayout::UiLayout(std::string file, GameObject& canvas) : file_(std::move(file)), canvas_(canvas) {}

PanelStack& UiLayout::panels() const { return *canvas_->getComponent<PanelStack>(); }

void UiLayout::add(GameObject& object) { named_.emplace(object.name(), Handle<GameObject>(object)); }

GameObject& UiLayout::object(const std::string& name) const {
    auto it = named_.find(name);
    if (it == named_.end() || !it->second) throw ContentError(file_, name + " is missing");
    return *it->second;
}

} // namespace engine
