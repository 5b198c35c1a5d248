#include "engine/ui/UiOperations.h"

namespace engine {

UiOperations& UiOperations::add(const std::string& name, std::function<void()> call) {
    operations_[name] = {[call = std::move(call)](const std::string&) { call(); }, false};
    return *this;
}

UiOperations& UiOperations::addWithArgument(const std::string& name, Call call) {
    operations_[name] = {std::move(call), true};
    return *this;
}

bool UiOperations::takesArgument(const std::string& name) const {
    auto it = operations_.find(name);
    return it != operations_.end() && it->second.takesArgument;
}

UiOperations::Call UiOperations::find(const std::string& name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? Call() : it->second.call;
}

} // namespace engine
