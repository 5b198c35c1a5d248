#pragma once
// Single-instance base of the managers: Instance() finds the live one, else the scene's, else
// makes one on a new object named "[SINGLETON <type>]".
#include "engine/core/Handle.h"
#include "engine/runtime/SceneHelpers.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

template <class T> class Singleton : public engine::Component {
public:
    static T& Instance() {
        if (T* live = Existing()) return *live;
        engine::GameObject& object = engine::createObject("[SINGLETON " + TypeName() + "]");
        T& created = object.addComponent<T>();
        _instance = &created;
        return created;
    }

    // The live one if there is one, never made here: for a look that must not create a manager.
    static T* Existing() {
        if (T* live = _instance.get()) return live;
        if (T* found = engine::findObjectOfType<T>()) _instance = found;
        return _instance.get();
    }

    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? demangled.get() : typeid(T).name();
    }

private:
    static inline engine::Handle<T> _instance;
};
