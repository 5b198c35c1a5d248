#pragma once
// The look of traffic cars: a few body styles and paints on procedural meshes, lamps that glow
// through their material rather than through lights. Made once per controller; its cars share
// the meshes and materials.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class TrafficCarModel {
public:
    TrafficCarModel();

    // Adds the renderers of one look, picked by `variant`, under `car`.
    void dress(GameObject& car, std::uint32_t variant) const;

private:
    std::vector<std::shared_ptr<const Mesh>> bodies_; // one per style, painted parts in white
    std::vector<std::shared_ptr<Material>> paints_;
    std::shared_ptr<const Mesh> headlamps_;
    std::shared_ptr<const Mesh> taillamps_;
    std::shared_ptr<Material> headlampGlow_;
    std::shared_ptr<Material> taillampGlow_;
};

} // namespace engine
