#pragma once
// The scene's tween engine: fades, scale pulses, shakes and moves of UI elements, and any value
// through a setter, in scaled game time (a time scale of 0 holds them). A tween starts moving in
// the frame after it is made, from the values its target has when its delay is over, so it keeps
// in step with a timed routine that waits as long. Tweens use kDefaultEase unless told otherwise
// (shakes run linearly, so their swings are evenly spaced), end when their target is destroyed,
// and shakes draw from the tweener's own seeded random numbers, so a run repeats exactly.
#include "engine/core/SceneService.h"
#include "engine/core/SeededRandom.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenState.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class FadingGroup;
class Graphic;
class Object;
class Scene;
class Transform;
class UiRect;

class Tweener : public SceneService {
public:
    static constexpr std::uint32_t kDefaultSeed = 0x5eed7;

    explicit Tweener(Scene& scene);

    // Opacity of a fading group, or the colour alpha of a graphic.
    Tween fade(FadingGroup& group, float alpha, float duration);
    Tween fade(Graphic& graphic, float alpha, float duration);
    // Local scale of an object.
    Tween scaleTo(Transform& transform, const glm::vec3& scale, float duration);
    // Swings the local position around where it is when the shake begins and ends exactly there:
    // `vibrato` swings a second of up to `strength` per axis, each turned by up to `randomness`
    // degrees from straight back; with `fadeOut` they die down, with `snapping` every position on
    // the way is in whole units.
    Tween shakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                        float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // The anchored position of a UI element (or its x alone); snapping keeps it on whole units.
    Tween moveAnchored(UiRect& rect, const glm::vec2& position, float duration, bool snapping = false);
    Tween moveAnchoredX(UiRect& rect, float x, float duration, bool snapping = false);
    // Any value through a getter (read when the tween begins) and a setter; with a target, the
    // tween ends when the target is destroyed.
    Tween to(std::function<float()> getter, std::function<void(float)> setter, float value, float duration,
             const Object* target = nullptr);
    Tween to(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, const glm::vec3& value,
             float duration, const Object* target = nullptr);

    // Kills the tweens of `target` (the object, for transform tweens), completing them first if
    // asked; returns how many there were.
    int kill(const Object& target, bool complete = false);
    int kill(const Transform& transform, bool complete = false);
    bool isTweening(const Object& target) const;
    void killAll();
    void setSeed(std::uint32_t seed) { random_.seed(seed); }

    void frameUpdate(float dt) override;
    void beforeUnload() override { killAll(); }

private:
    Tween start(const Object* target, TweenState::Driver driver, float duration, Ease ease = kDefaultEase);
    std::vector<glm::vec3> shakeOffsets(float duration, const glm::vec3& strength, int vibrato, float randomness,
                                        bool fadeOut);
    glm::vec3 randomDirection();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    SeededRandom random_{kDefaultSeed};
};

} // namespace engine
