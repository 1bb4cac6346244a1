/*
 * Draws a scene in two stages: a walk down the object tree gathers visible instances into batches
 * and ground shadows, then the batches are sent to the GPU with instanced draws. A batch holds the
 * instances that share a mesh, translucency and mirroring, so that one draw call with one culling
 * state serves them all. Opaque batches come first and fill the depth buffer; shadows and
 * translucent batches are blended over them. Batches live on between frames while their instances
 * are gathered anew. Construction, drawing and destruction need a current OpenGL context.
 */
#include "platform/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/AnimatorPose.h"
#include "platform/backend/sdl/ModelMatrix.h"
#include "platform/backend/sdl/SceneShaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

// The sun stands high behind the camera's right shoulder, so that roofs, fronts and sides of the
// buildings read as three clearly different tones.
const Vec3 kToLight = Normalized({0.45f, 1.0f, -0.35f});
constexpr float kShadowStrength = 0.45f;
constexpr float kShadowLift = 0.02f;   // above the surface it lies on, against z-fighting
constexpr float kShadowSpread = 1.5f;  // the soft edge reaches out beyond the footprint
constexpr float kFlatRatio = 0.12f;    // a ground tile or a road casts no blob
// Blobs ground figures, vehicles and props; a building stands on its own walls (and its blob, mostly
// hidden under it, would cost more fill than all the farm's figures together).
constexpr float kMaxBlobRadius = 3.5f;

struct WorldBox {
    Vec3 centre, extent;  // extent: half size of the axis-aligned box around the rotated bounds
};

// Absolute matrix entries give the furthest reach along each world axis without visiting the
// corners. A box of half size 1 turned 45° about the vertical reaches 0.707 + 0.707 = 1.41 along x
// and z.
WorldBox BoxOf(const GpuMesh& mesh, const Matrix4& model) {
    Vec3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    float e[3];
    for (int row = 0; row < 3; ++row)
        e[row] = std::abs(model.At(row, 0)) * half.x + std::abs(model.At(row, 1)) * half.y +
                 std::abs(model.At(row, 2)) * half.z;
    return {model.TransformPoint((mesh.boundsMin + mesh.boundsMax) * 0.5f), {e[0], e[1], e[2]}};
}

// True when all eight corners lie beyond one of the view's six planes.
bool OutsideView(const Matrix4& viewProjection, const WorldBox& box) {
    // Corners are counted per plane, since corners beyond different planes may still span the
    // view. A box near the view's edge can thus be kept although nothing of it shows, but a
    // visible one is not dropped.
    int beyond[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 p = box.centre + Vec3{corner & 1 ? box.extent.x : -box.extent.x,
                                   corner & 2 ? box.extent.y : -box.extent.y,
                                   corner & 4 ? box.extent.z : -box.extent.z};
        float clip[4];
        for (int row = 0; row < 4; ++row)
            clip[row] = viewProjection.At(row, 0) * p.x + viewProjection.At(row, 1) * p.y +
                        viewProjection.At(row, 2) * p.z + viewProjection.At(row, 3);
        for (int axis = 0; axis < 3; ++axis) {
            // Comparing with w instead of dividing by it keeps the test valid for corners behind
            // the camera.
            beyond[axis * 2] += clip[axis] > clip[3];
            beyond[axis * 2 + 1] += clip[axis] < -clip[3];
        }
    }
    return std::any_of(std::begin(beyond), std::end(beyond), [](int n) { return n == 8; });
}

// Negative when the matrix mirrors, as a negative scale on one axis or on all three does.
float Determinant3(const Matrix4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// Faces turned away from the camera are dropped before they are rasterised: llvmpipe pays per triangle.
void SetCulling(Winding winding, bool mirrored) {
    if (winding == Winding::Mixed) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Mirroring reverses the order in which a triangle's corners appear, so a counter-clockwise
    // mesh in a mirrored instance has clockwise front faces.
    glFrontFace((winding == Winding::CounterClockwise) != mirrored ? GL_CCW : GL_CW);
}

void SetVec3(GLint location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment),
      shadowProgram_(shaders::kShadowVertex, shaders::kShadowFragment) {
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &shadowArray_);
    glGenBuffers(1, &shadowQuad_);
    glGenBuffers(1, &shadowBuffer_);
    // In triangle strip order: the four corners make two triangles without an index buffer.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindVertexArray(shadowArray_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // An attribute pointer remembers the buffer bound when it is set, so this binding has to come
    // before attributes 1 and 2. Refilling the buffer each frame leaves them valid.
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    glEnableVertexAttribArray(1);
    // Reads four floats: the position and, as the fourth, the shadow's strength.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow),
                          reinterpret_cast<void*>(offsetof(Shadow, centre)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Shadow),
                          reinterpret_cast<void*>(offsetof(Shadow, radius)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &shadowQuad_);
    glDeleteBuffers(1, &shadowBuffer_);
    glDeleteVertexArrays(1, &shadowArray_);
}

void SceneRenderer::Draw(const Scene& scene, const Resources& resources, const RenderView& view,
                         double time) {
    stats_ = {};
    // Only the instances are dropped. The batches stay in place, so the positions stored in
    // batchIndex_ remain right and the vectors keep their memory.
    for (Batch& b : batches_) b.instances.clear();
    shadows_.clear();
    // Must come before the walk, whose mesh lookups would otherwise miss models changed since the
    // last frame.
    meshes_.BeginFrame();
    Walk walk{resources, view.viewProjection, time};
    for (int i = 0; i < scene.RootCount(); ++i) Collect(scene.Root(i), Matrix4::Identity(), {}, walk);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawBatches(view, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but do not write their own, so
    // they cannot hide one another.
    glDepthMask(GL_FALSE);
    DrawShadows(view);
    DrawBatches(view, true);
    // Clearing the depth buffer obeys this mask too, so it must be on again before the next
    // frame's clear.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void SceneRenderer::Collect(const GameObject& object, const Matrix4& parentMatrix, PoseParams pose,
                            const Walk& walk) {
    // Returning before the children hides the whole subtree; a disabled renderer further down
    // hides only itself.
    if (!object.ActiveSelf()) return;
    Matrix4 world = parentMatrix * LocalMatrix(object.transform());
    // The pose is passed by value, so the parts below a figure take the pose of their nearest
    // animated ancestor and siblings are unaffected.
    if (auto own = AnimatorPose(object, walk.time)) pose = *own;
    for (const auto& component : object.Components()) {
        auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
        if (!renderer || !renderer->Enabled()) continue;
        if (const GpuMesh* mesh = meshes_.Get(walk.resources, renderer->model))
            AddInstance(*mesh, world, renderer->tint, pose, renderer->castShadow, walk);
    }
    for (int i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), world, pose, walk);
}

void SceneRenderer::AddInstance(const GpuMesh& mesh, const Matrix4& model, Color tint, PoseParams pose,
                                bool castShadow, const Walk& walk) {
    bool translucent = tint.a < 0.999f;
    if (tint.a <= 0.001f) return;
    WorldBox box = BoxOf(mesh, model);
    if (OutsideView(walk.viewProjection, box)) {
        ++stats_.culled;
        return;
    }
    bool mirrored = Determinant3(model) < 0;
    // Multiplying the address by 4 frees the two lowest bits for the flags, so a mesh can have up
    // to four batches: a translucent, mirrored instance adds 3.
    auto key = std::uint64_t(reinterpret_cast<std::uintptr_t>(&mesh)) * 4 + (translucent ? 1 : 0) +
               (mirrored ? 2 : 0);
    auto [it, added] = batchIndex_.try_emplace(key, batches_.size());
    // The index was stored as the size before this push, so the new batch has to be appended at
    // once, without another in between.
    if (added) batches_.push_back({&mesh, translucent, mirrored, {}});
    // The pose's sines are the same for every vertex of the instance: worked out once here.
    float phase = pose.phase;
    batches_[it->second].instances.push_back(
        {model,
         tint,
         float(pose.kind),
         {std::sin(phase), std::cos(phase), std::sin(phase * 0.5f), std::sin(phase * 2.0f)}});
    // Reached only by instances that passed the view test, so a figure out of view leaves no
    // shadow.
    if (castShadow && !translucent) AddShadow(box.centre, box.extent);
}

void SceneRenderer::AddShadow(Vec3 centre, Vec3 extent) {
    float footprint = std::max(extent.x, extent.z);
    // A tile with half sizes 1, 0.1 and 1 is lower than 0.12 × 1 and gets no blob. A figure with
    // half sizes 0.5, 0.9 and 0.4 standing at height 0 gets one at 0.02, with radii 0.75 and 0.6.
    if (extent.y < kFlatRatio * footprint || footprint > kMaxBlobRadius) return;
    shadows_.push_back({{centre.x, centre.y - extent.y + kShadowLift, centre.z, kShadowStrength},
                        {extent.x * kShadowSpread, extent.z * kShadowSpread}});
}

void SceneRenderer::DrawBatches(const RenderView& view, bool translucent) {
    // The instances of the whole pass go into one buffer, batch after batch. The drawing loop
    // below finds each batch by its offset, so it must visit the same batches in the same order.
    upload_.clear();
    for (const Batch& b : batches_)
        if (b.translucent == translucent)
            upload_.insert(upload_.end(), b.instances.begin(), b.instances.end());
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);

    meshProgram_.Use();
    // No transpose is needed: the matrix is stored column by column, as OpenGL expects.
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
    SetVec3(meshProgram_.Uniform("uToLight"), kToLight);
    SetVec3(meshProgram_.Uniform("uViewForward"), view.forward);
    GLint boundsMin = meshProgram_.Uniform("uBoundsMin");
    GLint boundsMax = meshProgram_.Uniform("uBoundsMax");

    std::size_t first = 0;
    for (const Batch& b : batches_) {
        if (b.translucent != translucent || b.instances.empty()) continue;
        // Binding a vertex array leaves the array buffer binding alone, so the pointers set below
        // read from instanceBuffer_, bound above.
        glBindVertexArray(b.mesh->vertexArray);
        // After a batch of 3 instances the next one starts 3 × sizeof(Instance) bytes in. OpenGL
        // 3.3 has no draw with a base instance, so the start goes into the attribute pointers,
        // which are set again for every batch.
        std::size_t base = first * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column) {
            // A matrix attribute takes four consecutive locations, one per column: 2 to 5. Tint
            // follows at 6, the pose kind at 7 and the sines at 8, an order the mesh shader has to
            // match.
            GLuint location = MeshCache::kFirstInstanceAttribute + column;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(
                location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<void*>(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(location, 1);
        }
        const GLuint tintLocation = MeshCache::kFirstInstanceAttribute + 4;
        glEnableVertexAttribArray(tintLocation);
        glVertexAttribPointer(tintLocation, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, tint)));
        glVertexAttribDivisor(tintLocation, 1);
        glEnableVertexAttribArray(tintLocation + 1);
        glVertexAttribPointer(tintLocation + 1, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, poseKind)));
        glVertexAttribDivisor(tintLocation + 1, 1);
        glEnableVertexAttribArray(tintLocation + 2);
        glVertexAttribPointer(tintLocation + 2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, wave)));
        glVertexAttribDivisor(tintLocation + 2, 1);
        SetCulling(b.mesh->winding, b.mirrored);
        SetVec3(boundsMin, b.mesh->boundsMin);
        SetVec3(boundsMax, b.mesh->boundsMax);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.instances.size()));
        stats_.drawCalls += 1;
        stats_.instances += int(b.instances.size());
        // Counts indices, so a vertex shared by several triangles is counted for each of them.
        stats_.vertices += std::int64_t(b.mesh->indexCount) * std::int64_t(b.instances.size());
        first += b.instances.size();
    }
}

void SceneRenderer::DrawShadows(const RenderView& view) {
    if (shadows_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shadows_.size() * sizeof(Shadow)), shadows_.data(),
                 GL_STREAM_DRAW);
    // The last opaque batch may have left culling on, and the quads have no winding checked
    // against it.
    glDisable(GL_CULL_FACE);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
    glBindVertexArray(shadowArray_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(shadows_.size()));
    stats_.drawCalls += 1;
}

}  // namespace engine
