#pragma once
// Draws meshes many at a time: keeps the GPU copy of every mesh drawn (made on first use, let go
// once nobody holds the mesh) and one buffer of per-instance matrices, filled once per pass.
#include "engine/render/Mesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class InstancedMeshes {
public:
    InstancedMeshes();
    ~InstancedMeshes();
    InstancedMeshes(const InstancedMeshes&) = delete;
    InstancedMeshes& operator=(const InstancedMeshes&) = delete;

    void upload(const std::vector<glm::mat4>& matrices);
    // `count` copies of the mesh with the uploaded matrices from `first` on.
    void draw(const std::shared_ptr<const Mesh>& mesh, std::size_t first, std::size_t count);
    // Frees the copies of meshes that no longer exist.
    void collect();
    std::size_t cachedMeshes() const { return meshes_.size(); }

private:
    struct GpuMesh {
        unsigned vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
        std::weak_ptr<const Mesh> source;
    };
    GpuMesh& gpuCopy(const std::shared_ptr<const Mesh>& mesh);
    static void release(GpuMesh& copy);

    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    unsigned instanceBuffer_ = 0;
};

} // namespace engine
