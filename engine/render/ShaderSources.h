#pragma once
// The renderer's shaders, written once for GL 3.3 core and GLES 3.0 (GlProgram puts the version
// line in front).
#include <string>

namespace engine::shaders {

// Both need SHADOWS (1: the sun's shadow map is read) and LIGHTS (how many point, spot and extra
// directional lights it adds up) defined in front.
extern const std::string kLitVertex;
extern const std::string kLitFragment;
extern const std::string kShadowVertex;
extern const std::string kShadowFragment;
// Copies the depths of one image into another where its rectangles are drawn.
extern const std::string kDepthCopyVertex;
extern const std::string kDepthCopyFragment;
extern const std::string kSkyVertex;
extern const std::string kSkyFragment;
extern const std::string kParticleVertex;
extern const std::string kParticleFragment;
extern const std::string kWorldTextVertex;
extern const std::string kWorldTextFragment;
extern const std::string kOverlayVertex;
extern const std::string kOverlayFragment;

} // namespace engine::shaders
