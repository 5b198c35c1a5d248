#pragma once
// The panels of one screen, opened and closed by name: the menus, their sub-menus and pop-ups.
// Opening puts a panel on top of those opened before; a panel that closes its siblings hides every
// other shown panel of the stack until it closes again, when they come back. Back closes the one
// on top. A panel operation EnableDisable<Panel>(state) is setOpen(panel, state).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

class PanelStack : public Component {
public:
    // Makes `panel` known by its object name.
    void add(GameObject& panel, bool closesSiblings);
    bool has(const std::string& name) const { return find(name) != kNone; }

    // Unknown names are reported in the log and change nothing.
    void open(const std::string& name);
    void close(const std::string& name);
    void setOpen(const std::string& name, bool open);
    // Closes the panel opened last, if any is open.
    void back();

    bool isOpen(const std::string& name) const;
    // The panels opened and not closed since, the last opened last.
    std::vector<std::string> opened() const;

private:
    struct Panel {
        Handle<GameObject> object;
        std::string name;
        bool closesSiblings = false;
    };
    struct Opening {
        std::size_t panel;               // index in panels_
        std::vector<std::size_t> hidden; // the siblings it closed, to show again when it goes
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t find(const std::string& name) const;
    std::size_t known(const std::string& name) const; // logs an unknown name
    void show(std::size_t panel, bool shown) const;

    std::vector<Panel> panels_;
    std::vector<Opening> opened_;
};

} // namespace engine
