#pragma once
// The graphics quality levels the settings menu chooses between, and the one in use (the service
// registry keeps it). The renderer reads the level at every frame, so a change shows at once.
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
    static constexpr int kDefaultLevel = 1;

    static const std::vector<QualityLevel>& levels();
    int qualityLevel() const { return level_; }
    // Out-of-range levels are brought to the nearest one.
    void setQualityLevel(int level);
    const QualityLevel& current() const;

private:
    int level_ = kDefaultLevel;
};

} // namespace engine
