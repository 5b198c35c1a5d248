/*
 * Draws batches of one mesh with a matrix per instance. Each pass first calls upload with all its
 * matrices, then draw for each batch with the slice of that buffer it uses. Meshes reach the GPU
 * through gpuCopy on their first draw, and collect frees those whose owners are gone. The cache
 * holds only weak references, so it never keeps a mesh alive.
 */
#include "engine/render/InstancedMeshes.h"

#include "engine/render/BufferOffset.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
constexpr GLuint kModelAttribute = 3; // four columns: 3 to 6
} // namespace

InstancedMeshes::InstancedMeshes() { glGenBuffers(1, &instanceBuffer_); }

InstancedMeshes::~InstancedMeshes() {
    for (auto& [id, copy] : meshes_) release(copy);
    glDeleteBuffers(1, &instanceBuffer_);
}

void InstancedMeshes::release(GpuMesh& copy) {
    glDeleteVertexArrays(1, &copy.vao);
    glDeleteBuffers(1, &copy.vertices);
    glDeleteBuffers(1, &copy.indices);
}

void InstancedMeshes::upload(const std::vector<glm::mat4>& matrices) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each time, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)), matrices.data(),
                 GL_STREAM_DRAW);
}

// Finds the mesh's GPU copy or makes it. A new map entry starts with vao 0, which marks it as not
// yet built. The vertex array is left bound only when it has just been made, so draw binds it
// again.
InstancedMeshes::GpuMesh& InstancedMeshes::gpuCopy(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& copy = meshes_[mesh->id()];
    if (copy.vao) return copy;
    copy.source = mesh;
    copy.indexCount = static_cast<int>(mesh->indices().size());
    glGenVertexArrays(1, &copy.vao);
    glBindVertexArray(copy.vao);
    glGenBuffers(1, &copy.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(offsetof(Vertex, color)));
    glGenBuffers(1, &copy.indices);
    // The index buffer binding is stored in the vertex array, so the vertex array must be bound
    // first; draw then need not bind the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModelAttribute + column);
        // Divisor 1 steps the matrix once per instance instead of once per vertex. The pointers
        // themselves are set in draw, since they depend on the batch.
        glVertexAttribDivisor(kModelAttribute + column, 1);
    }
    return copy;
}

void InstancedMeshes::draw(const std::shared_ptr<const Mesh>& mesh, std::size_t first, std::size_t count) {
    if (!mesh || mesh->indices().empty() || count == 0) return;
    const GpuMesh& copy = gpuCopy(mesh);
    glBindVertexArray(copy.vao);
    // glVertexAttribPointer records the buffer bound at that moment, so this must precede the
    // loop. For first = 10, column 2 starts at 10 * 64 + 2 * 16 = 672 bytes.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // GLES 3.0 has no base instance: point the matrix columns at this batch instead.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              bufferOffset(first * sizeof(glm::mat4) + column * sizeof(glm::vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, copy.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void InstancedMeshes::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            release(it->second);
            // erase returns the next entry, so the iterator advances in just one of the two
            // branches.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
