#pragma once
// One kind of ground under a wheel, matched by the tag of the touched collider.
#include "engine/core/Color.h"
#include "game/core/Tags.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

struct HitGround {
    std::string tag = Tags::Street;
    bool grounded = false; // loose ground: wheels throw particles whenever they roll fast enough
    std::shared_ptr<const engine::AudioClip> brakeSound;
    std::shared_ptr<const engine::AudioClip> groundSound;
    engine::Color brakeColor = engine::Color::white();
};
