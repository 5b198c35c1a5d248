#pragma once
// Draws a shared mesh with a material at its object's transform.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> shape,
                          std::shared_ptr<Material> look = std::make_shared<Material>())
        : mesh(std::move(shape)), material(std::move(look)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material = std::make_shared<Material>(); // shared on purpose: paint one, paint all
    bool castShadows = true;
    // Metres from the camera beyond which it is left out, times the quality level's detail scale:
    // small parts need not be drawn where they would be a pixel or two. 0: no limit of its own.
    float drawDistance = 0.0f;

    // The mesh's box in world space (empty without a mesh).
    Bounds worldBounds() const;

    ~MeshRenderer() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
