#pragma once
// Reads the command line into Options; a wrong option yields a one-line message instead.
#include "app/Options.h"

#include <string>
#include <variant>
#include <vector>

class CommandLine {
public:
    // Options, or the message that explains what is wrong.
    static std::variant<Options, std::string> parse(const std::vector<std::string>& args);
    static const char* usage();
};
