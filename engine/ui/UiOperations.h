#pragma once
// The operations the controls of a layout call, by name: the game registers them with their
// callbacks (ChangeLevel, EnterTrafficMode...), and the layout builder binds each control to the
// operation its name gives. Where one operation serves several controls, the control's name
// carries the argument after a colon ("BuyBikeUpgrade:0", "SetLevelIndex:DriftX:2"). A held
// operation acts while its control is held (an on-screen throttle): its argument is the number
// the control sends ("AddForceSteer:-1").
#include <functional>
#include <map>
#include <string>

namespace engine {

class UiOperations {
public:
    using Call = std::function<void(const std::string& argument)>;
    using HoldCall = std::function<void(float value)>;

    // An operation that takes no argument.
    UiOperations& add(const std::string& name, std::function<void()> call);
    // One that takes the argument of the control's name ("" from a control named after it alone).
    UiOperations& addWithArgument(const std::string& name, Call call);
    // One that its control calls with its value (1 unless its name gives another) when a press
    // lands on it, and with 0 when that press ends.
    UiOperations& addHeld(const std::string& name, HoldCall call);

    bool has(const std::string& name) const { return operations_.count(name) > 0; }
    bool takesArgument(const std::string& name) const;
    bool isHeld(const std::string& name) const;
    // The call that a control calls, or an empty one when there is no such operation.
    Call find(const std::string& name) const;
    // The call of a held operation, or an empty one.
    HoldCall findHeld(const std::string& name) const;

private:
    struct Operation {
        Call call;
        bool takesArgument = false;
        HoldCall hold;
    };
    std::map<std::string, Operation> operations_;
};

} // namespace engine
