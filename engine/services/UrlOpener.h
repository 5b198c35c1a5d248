#pragma once
// Opens an external address (the store page of the rate-us dialog) outside the game. The service
// registry holds the back-end in use.
#include <string>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& address) = 0;
};

} // namespace engine
