#pragma once
// GPU copies of the models in Resources, uploaded on first use and again whenever the model's data
// changes (vertex colours are repainted at run time, and every object using the model follows).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/sdl/Gl.h"
#include "platform/render/Mesh.h"

namespace engine {

class Resources;

// Which way round a model's triangles go, seen from outside (as its vertex normals say), so that the
// faces turned away can be culled; Mixed models are drawn two-sided.
enum class Winding : std::uint8_t { Mixed, CounterClockwise, Clockwise };

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    Vec3 boundsMin{}, boundsMax{};
    Winding winding = Winding::Mixed;
};

// From the normals: a model whose triangles all agree with them has a winding; any disagreement
// (or a missing normal) makes it Mixed.
Winding WindingOf(const Mesh& mesh);

class MeshCache {
public:
    // Where the per-instance attributes start in every vertex array (the renderer binds them).
    static constexpr GLuint kFirstInstanceAttribute = 2;

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Null for an unknown or empty model.
    const GpuMesh* Get(const Resources& resources, std::string_view model);
    // Compares each cached model with its source once per frame, not once per instance.
    void BeginFrame();

private:
    struct Entry {
        GpuMesh gpu;
        std::vector<Vertex> vertices;  // what was uploaded, to notice changes
        std::vector<std::uint32_t> indices;
        bool checked = false;
    };
    void Upload(Entry& entry, const Mesh& mesh);

    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<Entry*> checked_;
};

}  // namespace engine
