/*
 * Stores every operation in one map, whichever way it was registered, so the queries differ only
 * in which part of the entry they read. Registering a name again replaces the earlier entry, and a
 * lookup never inserts one.
 */
#include "engine/ui/UiOperations.h"

namespace engine {

UiOperations& UiOperations::add(const std::string& name, std::function<void()> call) {
    // The wrapper drops the argument, so a plain operation is called through the same Call type.
    operations_[name] = {[call = std::move(call)](const std::string&) { call(); }, false, HoldCall()};
    return *this;
}

UiOperations& UiOperations::addWithArgument(const std::string& name, Call call) {
    operations_[name] = {std::move(call), true, HoldCall()};
    return *this;
}

UiOperations& UiOperations::addHeld(const std::string& name, HoldCall call) {
    // The empty Call means find() gives nothing callable for a held operation; findHeld() does.
    operations_[name] = {Call(), true, std::move(call)};
    return *this;
}

bool UiOperations::takesArgument(const std::string& name) const {
    auto it = operations_.find(name);
    return it != operations_.end() && it->second.takesArgument;
}

bool UiOperations::isHeld(const std::string& name) const {
    auto it = operations_.find(name);
    return it != operations_.end() && it->second.hold;
}

UiOperations::Call UiOperations::find(const std::string& name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? Call() : it->second.call;
}

UiOperations::HoldCall UiOperations::findHeld(const std::string& name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? HoldCall() : it->second.hold;
}

} // namespace engine
