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
    // The render scales a player may choose; below the lowest the picture turns to mush.
    static constexpr float kMinRenderScale = 0.4f;
    static constexpr float kMaxRenderScale = 1.0f;

    static const std::vector<QualityLevel>& levels();
    int qualityLevel() const { return level_; }
    // Out-of-range levels are brought to the nearest one. A level brings its own render scale.
    void setQualityLevel(int level);
    // Changes the render scale of the level in use, kept within the range above.
    void setRenderScale(float scale);
    float renderScale() const { return current_.renderScale; }
    // The level in use, with the render scale in use.
    const QualityLevel& current() const { return current_; }

private:
    int level_ = kDefaultLevel;
    QualityLevel current_ = levels()[kDefaultLevel];
};

} // namespace engine
