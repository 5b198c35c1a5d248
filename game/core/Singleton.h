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
        if (T* live = _instance.get()) return *live;
        if (T* found = engine::findObjectOfType<T>()) {
            _instance = found;
            return *found;
        }
        engine::GameObject& object = engine::createObject("[SINGLETON " + TypeName() + "]");
        T& created = object.addComponent<T>();
        _instance = &created;
        return created;
    }

    // The one Instance() gave, or that claimed the place when it woke; never searched for, as a
    // look made every frame must not walk the scene.
    static T* Existing() { return _instance.get(); }

    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? demangled.get() : typeid(T).name();
    }

protected:
    void claimInstance() { _instance = static_cast<T*>(this); }

private:
    static inline engine::Handle<T> _instance;
};
