/*
 * GLSL sources for the passes that draw the world, its shadows, the sky and the interface. They
 * carry no #version line, and SHADOWS, LIGHTS and KIND have to be defined in front of those that
 * test them, so one source can give several programs. The strings are globals built at start-up:
 * kFog stands above the sources that join it and is ready for them, but static initialisers in
 * other source files must not rely on any of them.
 */
#include "engine/render/ShaderSources.h"

namespace engine::shaders {

namespace {
// Distance fog, shared by everything drawn in the world.
const std::string kFog = R"(
uniform vec3 uFogColor;
uniform vec2 uFogRange; // start, end; end <= start: no fog
vec3 applyFog(vec3 color, float distance) {
    if (uFogRange.y <= uFogRange.x) return color;
    float f = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    return mix(color, uFogColor, f * (2.0 - f));
}
)";
} // namespace

// The model matrix arrives as four columns in locations 3 to 6. The sign of its determinant keeps
// normals right on mirrored models: a scale of (-1, 1, 1) gives the cofactor diagonal (1, -1, -1),
// and the factor -1 turns that into (-1, 1, 1). The shadow lookup is moved along the unit normal,
// so the offset is in world units; it keeps a lit face from shadowing itself.
const std::string kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#if SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix turns normals like the inverse transpose does, without an inverse.
    vec3 c0 = model[0].xyz;
    vec3 c1 = model[1].xyz;
    vec3 c2 = model[2].xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vNormal = normalize(cofactor * aNormal) * sign(dot(c0, cross(c1, c2)));
    vWorld = world.xyz;
    vColor = aColor;
#if SHADOWS
    // The sun's projection is orthographic: no divide by w.
    vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Light types are held as floats, hence the tests against 0.5 and 1.5. A point light of range 10
// has w = 0.01, so at distance 5 it gives (1 - 0.25) squared, about 0.56. A spot with an outer
// cosine of 0.8 reaches full strength at 0.86. Shadows with a distance of 50 start to fade at 40
// and are gone at 50, which hides the end of the map. Fog comes last, so it covers emission too.
const std::string kLitFragment = kFog + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#if SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowDistance;

float sunVisibility(float viewDistance) {
    if (viewDistance >= uShadowDistance) return 1.0;
    vec3 c = vShadow;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // One look of the linearly filtered depth image compares four texels and blends them.
    float lit = texture(uShadowMap, c);
    float fade = smoothstep(uShadowDistance * 0.8, uShadowDistance, viewDistance);
    return mix(1.0, lit, uShadowStrength * (1.0 - fade));
}
#endif

#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];  // xyz; w: 1 / range squared
uniform vec4 uLightColor[LIGHTS];     // colour times intensity; w: 0 directional, 1 point, 2 spot
uniform vec4 uLightDirection[LIGHTS]; // where it shines; w: cosine of half the cone

vec3 localLights(vec3 p, vec3 n) {
    vec3 sum = vec3(0.0);
    // A constant count: the loop unrolls and every light is read from a known slot.
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 toLight = -uLightDirection[i].xyz;
        float reach = 1.0;
        if (uLightColor[i].w > 0.5) {
            vec3 d = uLightPosition[i].xyz - p;
            float d2 = dot(d, d);
            toLight = d * inversesqrt(max(d2, 1e-8));
            // (1 - (distance / range)^2)^2, fading to nothing at the range.
            float near = clamp(1.0 - d2 * uLightPosition[i].w, 0.0, 1.0);
            reach = near * near;
            if (uLightColor[i].w > 1.5) {
                float cosOuter = uLightDirection[i].w;
                reach *= smoothstep(cosOuter, mix(cosOuter, 1.0, 0.3), dot(-toLight, uLightDirection[i].xyz));
            }
        }
        sum += uLightColor[i].rgb * reach * max(dot(n, toLight), 0.0);
    }
    return sum;
}
#endif

void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uBaseColor * vColor;
    float distance = length(vWorld - uCameraPosition);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float sun = max(dot(n, uSunDirection), 0.0);
#if SHADOWS
    // Faces turned from the sun are dark already: no need to ask the shadow map.
    if (sun > 0.0) sun *= sunVisibility(distance);
#endif
    light += uSunColor * sun;
#if LIGHTS > 0
    light += localLights(vWorld, n);
#endif
    fragColor = vec4(applyFog(base.rgb * light + uEmission, distance), base.a);
}
)";

// Uses the same locations for position and matrix as kLitVertex, so the same vertex and instance
// layout serves both; a change to one must be made in the other.
const std::string kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the depth buffer is filled without any help from the fragment shader.
const std::string kShadowFragment = R"(
void main() {}
)";

// Positions are already in clip space, so no matrix is needed.
const std::string kDepthCopyVertex = R"(
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

// Fetches the texel with the pixel's own coordinates, unfiltered, so source and target have to
// line up one to one. GL writes depth only while the depth test is on, so the pass needs it
// enabled with a comparison that lets the copied values through.
const std::string kDepthCopyFragment = R"(
uniform highp sampler2D uDepth;
void main() { gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r; }
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3). With z
// equal to w the depth comes out as exactly 1, the far plane, so the depth test must accept equal
// values for the sky to show on cleared pixels.
const std::string kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // One triangle that covers the screen. The way from the eye through a point of the screen is
    // linear across it, so it is found at the corners and interpolated, not divided out per pixel.
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the colour change fastest near the horizon: a height of 0.25 is already
// halfway to the top colour. Below the horizon the ground colour is reached at -0.12. The last
// power is 3 * 256 + 32 = 800. At the sun's centre 3.12 times its colour is added, so the result
// can exceed 1.
const std::string kSkyFragment = R"(
in vec3 vDirection;
layout(location = 0) out vec4 fragColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
void main() {
    vec3 dir = normalize(vDirection);
    vec3 color = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(dir.y))
                              : mix(uSkyHorizon, uSkyGround, smoothstep(0.0, 0.12, -dir.y));
    // The sun's glow and disc: its cosine to the 16th and 800th power, by squaring rather than pow().
    float s = max(dot(dir, uSunDirection), 0.0);
    float s2 = s * s;
    float s4 = s2 * s2;
    float s16 = s4 * s4 * s4 * s4;
    float s32 = s16 * s16;
    float s256 = s32 * s32 * s32 * s32 * s32 * s32 * s32 * s32;
    float s800 = s256 * s256 * s256 * s32;
    color += uSunColor * (s800 * 3.0 + s16 * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

// Vertex numbers 0 to 3 give the corners of a square that faces the camera, so centre and colour
// have to advance per instance. The size is the full width: 2 puts the edges 1 from the centre.
const std::string kParticleVertex = R"(
layout(location = 0) in vec4 aCenterSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vWorld = aCenterSize.xyz + (uCameraRight * vCorner.x + uCameraUp * vCorner.y) * aCenterSize.w * 0.5;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// The spot is solid to 0.4 of its radius and gone at 1, so the corners of the square, at 1.41, are
// discarded. Fog changes the colour but not the alpha. Its curve rises early: halfway through the
// range it is 0.5 * 1.5 = 0.75.
const std::string kParticleFragment = kFog + R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 fragColor;
uniform vec3 uCameraPosition;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.4, 1.0, length(vCorner)));
    if (alpha < 0.004) discard;
    fragColor = vec4(applyFog(vColor.rgb, length(vWorld - uCameraPosition)), alpha);
}
)";

// Positions are already in world space, so any turning towards the camera has to be done before
// they are uploaded.
const std::string kWorldTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The atlas gives only coverage, in its red channel; the colour comes from the vertices.
const std::string kWorldTextFragment = kFog + R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uAtlas;
uniform vec3 uCameraPosition;
void main() {
    float alpha = vColor.a * texture(uAtlas, vUv).r;
    if (alpha < 0.004) discard;
    fragColor = vec4(applyFog(vColor.rgb, length(vWorld - uCameraPosition)), alpha);
}
)";

// aShape must be equal at all corners of a shape, or it would vary across it. For a rounded box
// the fragment shader reads vUv as the offset from the centre, in the units of aShape: with half
// size (50, 20) and radius 8, the point (50, 0) has distance 8 - 8 = 0 and so alpha 0.5, right on
// the edge.
const std::string kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// One program for each kind of shape (KIND: 0 flat, 1 rounded box, 2 glyph): a software
// rasteriser runs both sides of a branch for every pixel, so no pixel pays for another kind's work.
const std::string kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape; // rounded box: half size, corner radius
layout(location = 0) out vec4 fragColor;
uniform sampler2D uAtlas;
void main() {
#if KIND == 2
    float alpha = texture(uAtlas, vUv).r;
#elif KIND == 1
    vec2 q = abs(vUv) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float alpha = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
#else
    float alpha = 1.0;
#endif
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

} // namespace engine::shaders
