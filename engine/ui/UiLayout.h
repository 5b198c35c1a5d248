#pragma once
// What the layout builder made of one layout file: its canvas, the panel stack of its panels, and
// every object by its name, for the game to bind its fields to. Asking for a name the file does
// not have, or for a widget it does not carry, is a fault of the file: a ContentError naming both.
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <map>
#include <string>

namespace engine {

class PanelStack;

class UiLayout {
public:
    UiLayout(std::string file, GameObject& canvas);

    const std::string& file() const { return file_; }
    GameObject& canvas() const { return *canvas_; }
    PanelStack& panels() const;

    // Records an object the file made; the first of a name is the one found by it.
    void add(GameObject& object);
    GameObject& object(const std::string& name) const;
    template <class T> T& get(const std::string& name) const {
        if (T* widget = object(name).getComponent<T>()) return *widget;
        throw ContentError(file_, name + " is not the kind of widget the game binds to it");
    }

private:
    std::string file_;
    Handle<GameObject> canvas_;
    std::map<std::string, Handle<GameObject>> named_;
};

} // namespace engine
