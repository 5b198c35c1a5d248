#pragma once
// What one pass draws, grouped so that renderers sharing a mesh, a material and a light set become
// one instanced draw. Solid renderers go nearest first; see-through ones after them, furthest first.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace engine {

class DrawList {
public:
    struct Batch {
        std::shared_ptr<const Mesh> mesh;
        const Material* material = nullptr;
        std::size_t lightSet = 0;
        std::size_t first = 0; // into matrices()
        std::size_t count = 0;
        bool transparent = false;
    };

    void clear();
    void add(const std::shared_ptr<const Mesh>& mesh, const Material& material, const glm::mat4& model,
             std::size_t lightSet, float distanceSquared);
    // Sorts and groups what was added.
    void finish();

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<glm::mat4>& matrices() const { return matrices_; }
    std::size_t instanceCount() const { return matrices_.size(); }

private:
    struct Item {
        const std::shared_ptr<const Mesh>* mesh;
        const Material* material;
        glm::mat4 model;
        std::size_t lightSet;
        float distanceSquared;
        std::size_t group; // solid ones: order of first appearance of their mesh, material and lights
        bool transparent;
    };
    using GroupKey = std::tuple<const Material*, std::uint64_t, std::size_t>;

    std::vector<Item> items_;
    std::map<GroupKey, std::size_t> groups_;
    std::vector<Batch> batches_;
    std::vector<glm::mat4> matrices_;
};

} // namespace engine
