#pragma once
// The outside services' keys, which are configuration (content/services.json), never code: the
// advertising SDK's application key (8 lower-case hexadecimal digits) and the attribution SDK's
// API key (32 upper-case letters and digits). A key of another shape stops the game at start.
#include <string>

struct ServiceKeys {
    std::string adsAppKey;
    std::string attributionApiKey;

    static const ServiceKeys& get(); // read once
    static ServiceKeys load(const std::string& file = "services.json");
};
