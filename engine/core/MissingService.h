#pragma once
// The fault of asking for a service nobody installed (a scene's, or the service registry's). Such
// a request is a bug in how the game or a test is put together, so it is never answered with a
// stand-in made on the spot: a debug build stops at the request, a release build throws this,
// naming what is missing.
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

class MissingService : public std::logic_error {
public:
    explicit MissingService(const std::string& message) : std::logic_error(message) {}

    // Says `message` on standard error and stops a debug build; throws it in a release build.
    [[noreturn]] static void raise(const std::string& message);
    // The type's name as written in the code ("engine::PhysicsWorld"), for messages.
    static std::string nameOf(const std::type_info& type);
};

} // namespace engine
