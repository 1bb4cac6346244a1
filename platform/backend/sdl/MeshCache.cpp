/*
 * Keeps a GPU copy of each model by name, beside a CPU copy of the data it was made from. The
 * first lookup of a model in a frame compares the source with that copy and uploads again when
 * they differ; later lookups in the frame return the stored result. BeginFrame has to run before a
 * frame's lookups, or changes to a model go unnoticed. Uploading and destroying the cache both
 * need a current OpenGL context.
 */
#include "platform/backend/sdl/MeshCache.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace engine {
namespace {

bool SameData(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0;
}

// An index past the vertices would make the driver read outside the buffer.
bool IndicesInRange(const Mesh& mesh) {
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) return false;
    return mesh.indices.size() % 3 == 0;
}

// OpenGL ignores the name 0, so an entry that never received buffers can pass through here.
void DeleteBuffers(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteVertexArrays(1, &gpu.vertexArray);
    gpu = {};
}

}  // namespace

// Indices must already be in range; Upload calls this only after checking them.
Winding WindingOf(const Mesh& mesh) {
    int outward = 0, inward = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        Vec3 face = Cross(b.position - a.position, c.position - a.position);
        float agreement = Dot(face, a.normal + b.normal + c.normal);
        // The cross product is as long as twice the triangle's area, so slivers below 1e-6 there
        // are skipped instead of making the whole model Mixed.
        if (face.SqrLength() < 1e-12f) continue;  // a degenerate sliver faces nowhere
        if (agreement > 0)
            ++outward;
        else if (agreement < 0)
            ++inward;
        else
            return Winding::Mixed;
    }
    if (outward > 0 && inward == 0) return Winding::Clockwise;  // left-handed: the cross product points out
    if (inward > 0 && outward == 0) return Winding::CounterClockwise;
    return Winding::Mixed;
}

MeshCache::~MeshCache() {
    for (auto& [name, entry] : entries_) DeleteBuffers(entry.gpu);
}

void MeshCache::BeginFrame() {
    // These pointers stay valid because the nodes of a std::map do not move and no entry is
    // erased.
    for (Entry* entry : checked_) entry->checked = false;
    checked_.clear();
}

const GpuMesh* MeshCache::Get(const Resources& resources, std::string_view model) {
    auto it = entries_.find(model);
    if (it != entries_.end() && it->second.checked)
        return it->second.gpu.indexCount ? &it->second.gpu : nullptr;
    const Mesh* mesh = resources.FindModel(model);
    if (!mesh) return nullptr;
    // A new entry starts with empty copies, so a model with data always differs and is uploaded,
    // while an empty one keeps index count 0 and gives null.
    if (it == entries_.end()) it = entries_.emplace(std::string(model), Entry{}).first;
    Entry& entry = it->second;
    if (!SameData(entry.vertices, mesh->vertices) || entry.indices != mesh->indices) Upload(entry, *mesh);
    entry.checked = true;
    checked_.push_back(&entry);
    return entry.gpu.indexCount ? &entry.gpu : nullptr;
}

void MeshCache::Upload(Entry& entry, const Mesh& mesh) {
    // The copies are taken before the range check, so that a bad model is reported once per change
    // and not every frame.
    entry.vertices = mesh.vertices;
    entry.indices = mesh.indices;
    GpuMesh& gpu = entry.gpu;
    if (!IndicesInRange(mesh)) {
        Log::Error("model with " + std::to_string(mesh.vertices.size()) +
                   " vertices has indices out of range or " + "a partial triangle: not drawn");
        gpu.indexCount = 0;
        return;
    }
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // The index buffer binding belongs to the vertex array, so it is made while the array is
    // bound; a draw then needs only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(mesh.indices.size());
    gpu.boundsMin = mesh.boundsMin;
    gpu.boundsMax = mesh.boundsMax;
    gpu.winding = WindingOf(mesh);
}

}  // namespace engine
