#pragma once
// The operations the controls of a layout call, by name: the game registers them with their
// callbacks (ChangeLevel, EnterTrafficMode...), and the layout builder binds each control to the
// operation its name gives. Where one operation serves several controls, the control's name
// carries the argument after a colon ("BuyBikeUpgrade:0", "SetLevelIndex:DriftX:2").
#include <functional>
#include <map>
#include <string>

namespace engine {

class UiOperations {
public:
    using Call = std::function<void(const std::string& argument)>;

    // An operation that takes no argument.
    UiOperations& add(const std::string& name, std::function<void()> call);
    // One that takes the argument of the control's name ("" from a control named after it alone).
    UiOperations& addWithArgument(const std::string& name, Call call);

    bool has(const std::string& name) const { return operations_.count(name) > 0; }
    bool takesArgument(const std::string& name) const;
    // The call that a control calls, or an empty one when there is no such operation.
    Call find(const std::string& name) const;

private:
    struct Operation {
        Call call;
        bool takesArgument = false;
    };
    std::map<std::string, Operation> operations_;
};

} // namespace engine
