#pragma once
// An on/off widget. In a toggle group, turning one on turns the others off, and a group that does
// not allow switching off keeps its last toggle on. Changes made through setIsOn tell the
// listeners; the without-notify form sets the state silently (the group's rule still holds).
// Its graphic (a check mark, a highlight) shows exactly while it is on, however it was set.
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Joins `group` (nullptr leaves the current one); joining while on turns the others off.
    void setGroup(ToggleGroup* group);

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);

    UiEvent<bool>& onValueChanged() { return onValueChanged_; }
    // A press by the player: flips the state, unless the toggle takes no input at the moment.
    void click();

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showState() const;

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> graphic_;
    UiEvent<bool> onValueChanged_;
};

} // namespace engine
