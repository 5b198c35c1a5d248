#pragma once
// The graphics quality levels the settings menu chooses between, and the one in use. The renderer
// reads the level at every frame, so a change shows at once.
#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    int shadowMapSize;    // texels along a side; 0: no shadows
    float shadowDistance; // metres from the camera that shadows reach
    int maxLightsPerDraw; // point and spot lights shading one renderer
    float renderScale;    // of the window's pixels that the 3D view is drawn at
    float drawDistance;   // metres: nothing further is drawn, and the fog closes in before it
    float detailScale;    // of each renderer's own draw distance
};

class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels();
    static int qualityLevel();
    // Out-of-range levels are brought to the nearest one.
    static void setQualityLevel(int level);
    static const QualityLevel& current();
};

} // namespace engine
