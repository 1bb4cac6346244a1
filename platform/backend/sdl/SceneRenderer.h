#pragma once
// Draws the scene's MeshRenderers: one instanced draw call per model (hundreds of cows cost one call),
// flat shading with one light, vertex colours times the renderer's tint, soft blob shadows on the
// ground, and procedural poses from each figure's animator.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/MeshCache.h"
#include "platform/backend/sdl/Pose.h"
#include "platform/backend/sdl/ShaderProgram.h"
#include "platform/camera/Matrix4.h"

namespace engine {

class GameObject;
class Scene;
class Resources;

struct RenderView {
    Matrix4 viewProjection;
    Vec3 forward = Vec3::Forward();  // the camera's looking direction
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;             // instances outside the view, not sent
    std::int64_t vertices = 0;  // vertex shader invocations of the scene pass
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Valid() const { return meshProgram_.Valid() && shadowProgram_.Valid(); }
    void Draw(const Scene& scene, const Resources& resources, const RenderView& view, double time);
    const RenderStats& Stats() const { return stats_; }

private:
    struct Instance {
        Matrix4 model;
        Color tint;
        float poseKind;
        float wave[4];
    };
    struct Shadow {
        float centre[4];  // x, y, z, strength
        float radius[2];
    };
    struct Batch {
        const GpuMesh* mesh = nullptr;
        bool translucent = false;
        bool mirrored = false;  // a negative scale turns the winding round
        std::vector<Instance> instances;
    };
    struct Walk {
        const Resources& resources;
        const Matrix4& viewProjection;
        double time;
    };

    void Collect(const GameObject& object, const Matrix4& parentMatrix, PoseParams pose, const Walk& walk);
    void AddInstance(const GpuMesh& mesh, const Matrix4& model, Color tint, PoseParams pose, bool castShadow,
                     const Walk& walk);
    void AddShadow(Vec3 centre, Vec3 extent);
    void DrawBatches(const RenderView& view, bool translucent);
    void DrawShadows(const RenderView& view);

    ShaderProgram meshProgram_;
    ShaderProgram shadowProgram_;
    MeshCache meshes_;
    GLuint instanceBuffer_ = 0;
    GLuint shadowArray_ = 0, shadowQuad_ = 0, shadowBuffer_ = 0;
    std::vector<Batch> batches_;
    std::unordered_map<std::uint64_t, std::size_t> batchIndex_;  // (mesh, translucent, mirrored) → batch
    std::vector<Instance> upload_;
    std::vector<Shadow> shadows_;
    RenderStats stats_;
};

}  // namespace engine
