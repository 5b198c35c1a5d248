/*
 * Builds tweens and moves them each frame. Each tween method wraps its target in a pair of hooks,
 * one reading the start value and one writing progress, and start stores the pair in a shared
 * state and returns a weak handle. frameUpdate advances the stored states and then drops the
 * inactive ones. Killing writes nothing to the target, which stays at the value last applied
 * unless completion is asked for.
 */
#include "engine/ui/Tweener.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Drives a value from what `get` reads when the tween begins to `end`.
template <class Value, class Get, class Set> TweenState::Driver between(Get get, Set set, Value end) {
    // Both hooks share this slot: get fills it at begin and set reads it later. A fade from 0.2 to
    // 1 writes 0.6 at progress 0.5, and progress 0 gives the start value back for a restart.
    auto from = std::make_shared<Value>();
    return {[get, from] { *from = get(); }, [set, from, end](float t) { set(*from + (end - *from) * t); }};
}

float snapped(float value, bool snapping) { return snapping ? std::round(value) : value; }
} // namespace

Tweener::Tweener(Scene&) {}

Tween Tweener::fade(FadingGroup& group, float alpha, float duration) {
    // The hooks hold the group by reference, so it is also passed as the target: the state checks
    // that it still exists before it calls them.
    auto driver = between([&group] { return group.alpha(); }, [&group](float a) { group.setAlpha(a); }, alpha);
    return start(&group, std::move(driver), duration);
}

Tween Tweener::fade(Graphic& graphic, float alpha, float duration) {
    auto driver =
        between([&graphic] { return graphic.color().a; }, [&graphic](float a) { graphic.setAlpha(a); }, alpha);
    return start(&graphic, std::move(driver), duration);
}

Tween Tweener::scaleTo(Transform& transform, const glm::vec3& scale, float duration) {
    auto driver = between([&transform] { return transform.localScale(); },
                          [&transform](const glm::vec3& s) { transform.setLocalScale(s); }, scale);
    // Registered under the game object, which is what the kill overload for transforms looks up.
    return start(&transform.gameObject(), std::move(driver), duration);
}

Tween Tweener::shakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                             float randomness, bool snapping, bool fadeOut) {
    struct Path {
        glm::vec3 origin{0.0f};
        std::vector<glm::vec3> offsets; // from the origin, first and last zero
    };
    auto path = std::make_shared<Path>();
    TweenState::Driver driver{[this, path, &transform, duration, strength, vibrato, randomness, fadeOut] {
                                  path->origin = transform.localPosition();
                                  path->offsets = shakeOffsets(duration, strength, vibrato, randomness, fadeOut);
                              },
                              [path, &transform, snapping](float t) {
                                  // Both ends write the stored origin itself, without
                                  // interpolation or rounding, so the shake leaves no drift even
                                  // when snapping.
                                  if (t <= 0.0f || t >= 1.0f) {
                                      transform.setLocalPosition(path->origin);
                                      return;
                                  }
                                  const std::size_t segments = path->offsets.size() - 1;
                                  const float along = t * static_cast<float>(segments);
                                  // Five segments at progress 0.5 give 2.5: segment 2, halfway
                                  // between offsets 2 and 3. The cap keeps k + 1 in the list if
                                  // rounding lifts the product to the segment count.
                                  const std::size_t k = std::min(static_cast<std::size_t>(along), segments - 1);
                                  const glm::vec3 offset =
                                      glm::mix(path->offsets[k], path->offsets[k + 1], along - static_cast<float>(k));
                                  const glm::vec3 position = path->origin + offset;
                                  transform.setLocalPosition(snapping ? glm::round(position) : position);
                              }};
    return start(&transform.gameObject(), std::move(driver), duration, Ease::Linear);
}

Tween Tweener::moveAnchored(UiRect& rect, const glm::vec2& position, float duration, bool snapping) {
    auto driver = between([&rect] { return rect.anchoredPosition(); },
                          [&rect, snapping](const glm::vec2& p) {
                              rect.setAnchoredPosition({snapped(p.x, snapping), snapped(p.y, snapping)});
                          },
                          position);
    return start(&rect, std::move(driver), duration);
}

Tween Tweener::moveAnchoredX(UiRect& rect, float x, float duration, bool snapping) {
    auto driver = between([&rect] { return rect.anchoredPosition().x; },
                          [&rect, snapping](float value) {
                              // Takes y afresh at each step, so other code can move the element
                              // vertically meanwhile.
                              rect.setAnchoredPosition({snapped(value, snapping), rect.anchoredPosition().y});
                          },
                          x);
    return start(&rect, std::move(driver), duration);
}

Tween Tweener::to(std::function<float()> getter, std::function<void(float)> setter, float value, float duration,
                  const Object* target) {
    // With a null target, only completion, its handle or killAll ends the tween; kill by object
    // cannot find it.
    return start(target, between(std::move(getter), std::move(setter), value), duration);
}

Tween Tweener::to(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                  const glm::vec3& value, float duration, const Object* target) {
    return start(target, between(std::move(getter), std::move(setter), value), duration);
}

int Tweener::kill(const Object& target, bool complete) {
    int killed = 0;
    // Indexes, not iterators: completion callbacks may start more tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The copy keeps the state alive if a callback clears or regrows the list.
        const std::shared_ptr<TweenState> tween = tweens_[i];
        if (!tween->isActive() || !tween->targets(target)) continue;
        if (complete) tween->complete();
        tween->kill();
        ++killed;
    }
    return killed;
}

int Tweener::kill(const Transform& transform, bool complete) { return kill(transform.gameObject(), complete); }

bool Tweener::isTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&target](const auto& tween) { return tween->isActive() && tween->targets(target); });
}

void Tweener::killAll() {
    // Marked as well as cleared, because a state that is running its callback is still held by the
    // loop that called it.
    for (const auto& tween : tweens_) tween->kill();
    tweens_.clear();
}

void Tweener::frameUpdate(float dt) {
    const float realDt = Engine::current().time().unscaledDeltaTime();
    // Tweens added by a callback are reached in this same loop but wait, as their start frame is
    // the current one.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const std::shared_ptr<TweenState> tween = tweens_[i]; // callbacks may start more tweens
        tween->advance(tween->unscaledTime() ? realDt : dt);
    }
    // Completed tweens with auto-kill off count as active and stay, ready for a restart.
    std::erase_if(tweens_, [](const auto& tween) { return !tween->isActive(); });
}

Tween Tweener::start(const Object* target, TweenState::Driver driver, float duration, Ease ease) {
    tweens_.push_back(std::make_shared<TweenState>(target, std::move(driver), duration, ease));
    return Tween(tweens_.back());
}

std::vector<glm::vec3> Tweener::shakeOffsets(float duration, const glm::vec3& strength, int vibrato, float randomness,
                                             bool fadeOut) {
    // 10 swings a second for 0.5 seconds make 5; at least 2 are needed to leave one point between
    // the zero ends.
    const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    std::vector<glm::vec3> offsets(static_cast<std::size_t>(swings) + 1, glm::vec3(0.0f));
    glm::vec3 direction = randomDirection();
    for (int i = 1; i < swings; ++i) {
        // With 5 swings the four inner points get 0.8, 0.6, 0.4 and 0.2 of the strength.
        const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
        offsets[static_cast<std::size_t>(i)] = direction * strength * amplitude;
        // Each swing heads back the way it came, turned aside by up to `randomness` degrees.
        const float turn = random_.between(-randomness, randomness);
        direction = math::angleAxis(turn, randomDirection()) * -direction;
    }
    return offsets;
}

glm::vec3 Tweener::randomDirection() {
    // Picks a point on the unit sphere by height and angle; a height of 0.6 leaves a ring of
    // radius 0.8, so the result has length 1.
    const float z = random_.between(-1.0f, 1.0f);
    const float around = random_.between(0.0f, 2.0f * math::kPi);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(around), ring * std::sin(around), z};
}

} // namespace engine
