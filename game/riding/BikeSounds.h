#pragma once
// The audio sources of a motorcycle: three engine layers, crash, boost and gear change.
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

struct BikeSounds {
    engine::Handle<engine::AudioSource> IdleEngine;
    engine::Handle<engine::AudioSource> LowEngine;
    engine::Handle<engine::AudioSource> HighEngine;
    engine::Handle<engine::AudioSource> lowCrash;
    engine::Handle<engine::AudioSource> nitro;
    engine::Handle<engine::AudioSource> switchGear;
};
