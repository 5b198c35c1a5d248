#include "engine/render/WorldText.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

// Also on destruction, in case an object goes without being disabled first.
WorldText::~WorldText() { RenderRegistry<WorldText>::remove(*this); }
void WorldText::onEnable() { RenderRegistry<WorldText>::add(*this); }
void WorldText::onDisable() { RenderRegistry<WorldText>::remove(*this); }

} // namespace engine
