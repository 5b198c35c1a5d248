#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Bounds MeshRenderer::worldBounds() const {
    return mesh ? mesh->bounds().transformed(transform().localToWorldMatrix()) : Bounds::empty();
}

// Also on destruction, in case an object goes without being disabled first.
MeshRenderer::~MeshRenderer() { RenderRegistry<MeshRenderer>::remove(*this); }
void MeshRenderer::onEnable() { RenderRegistry<MeshRenderer>::add(*this); }
void MeshRenderer::onDisable() { RenderRegistry<MeshRenderer>::remove(*this); }

} // namespace engine
