#include "engine/render/Occluder.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

// Also on destruction, in case an object goes without being disabled first.
Occluder::~Occluder() { RenderRegistry<Occluder>::remove(*this); }
void Occluder::onEnable() { RenderRegistry<Occluder>::add(*this); }
void Occluder::onDisable() { RenderRegistry<Occluder>::remove(*this); }

} // namespace engine
