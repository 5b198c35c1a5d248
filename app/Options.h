#pragma once
// What the command line asks of a run.
#include <glm/glm.hpp>

#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::string scene = "0";    // name or build position
    int playMode = 0;           // 0 traffic, 1 free
    std::optional<long> frames; // quit after this many frames
    float dt = 1.0f / 60.0f;    // frame duration of a headless run
    std::optional<std::string> inputFile;
    std::optional<std::string> screenshot;
    int width = 1280;
    int height = 720;
    std::optional<std::string> report; // file, or "-" for standard output
    std::optional<glm::vec4> spawn;    // x, y, z, yaw in degrees
    bool dev = false;                  // the testers' keys work
    bool fixedQuality = false;         // a window keeps the stored quality whatever its frames (benchmarks)
    bool help = false;
};
