#pragma once
// A place of the content ({"at": [x, y, z], "yaw": degrees}) as the spawn verb of a script takes
// it, lifted a little so the bike drops onto the ground there.
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

inline std::string at(const nlohmann::json& place, float lift = 0.5f) {
    std::ostringstream text;
    const nlohmann::json& p = place["at"];
    text << p[0].get<float>() << ',' << p[1].get<float>() + lift << ',' << p[2].get<float>() << ','
         << place.value("yaw", 0.0f);
    return text.str();
}
