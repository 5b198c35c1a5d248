#pragma once
// Easing curves: how a tween's progress (0 to 1 in time) maps to progress in value.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine };

// What tweens use unless told otherwise: a quick start that settles gently on the target.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for time progress `t` in 0..1: 0 at 0 and 1 at 1 for every curve.
float applyEase(Ease ease, float t);

} // namespace engine
