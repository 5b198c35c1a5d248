#pragma once
// The desktop stand-in for opening an external address: it writes the address to the log and
// nothing more. The address never reaches a shell or another program, whatever it holds.
#include "engine/services/UrlOpener.h"

namespace engine {

class LocalUrlOpener : public UrlOpener {
public:
    void open(const std::string& address) override;
};

} // namespace engine
