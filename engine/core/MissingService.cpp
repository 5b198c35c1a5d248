/*
 * Reports a request for a service that is not installed, and turns type information into a
 * readable name for the message.
 */
#include "engine/core/MissingService.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

void MissingService::raise(const std::string& message) {
#ifndef NDEBUG
    // The assertion's own text cannot name the service.
    std::fprintf(stderr, "missing service: %s\n", message.c_str());
#endif
    // A negated string literal is false, so this fails whenever assertions are compiled in;
    // otherwise control reaches the throw.
    assert(!"a service was asked for that nobody installed");
    throw MissingService(message);
}

std::string MissingService::nameOf(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
    // If demangling fails, the raw type name is used.
    return status == 0 && readable ? readable.get() : type.name();
}

} // namespace engine
