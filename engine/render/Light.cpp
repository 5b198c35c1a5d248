#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

// Also on destruction, in case an object goes without being disabled first.
Light::~Light() { RenderRegistry<Light>::remove(*this); }
void Light::onEnable() { RenderRegistry<Light>::add(*this); }
void Light::onDisable() { RenderRegistry<Light>::remove(*this); }

} // namespace engine
