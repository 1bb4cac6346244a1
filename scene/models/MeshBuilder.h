#pragma once
// Appends flat-shaded low-poly primitives to a mesh. Every face gets its own vertices so that the
// facets read crisply from a high orthographic camera; all sizes are in model units (metres).

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace dalvony {

class MeshBuilder {
public:
    explicit MeshBuilder(engine::Mesh& mesh) : mesh_(mesh) {}

    // Every primitive added afterwards is scaled, turned and then moved by this pose (model space).
    void SetPose(engine::Vec3 offset, engine::Quat rotation = engine::Quat::Identity(), float scale = 1);
    void ResetPose() { SetPose({}); }

    void Triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Color color);
    // Corners in order around the face; the normal follows the winding (a→b→c counter-clockwise
    // seen from outside).
    void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Color color);

    void Box(engine::Vec3 center, engine::Vec3 size, engine::Color color);
    // A box turned about its own vertical axis.
    void Box(engine::Vec3 center, engine::Vec3 size, float yawDegrees, engine::Color color);
    // A gable roof: triangle cross-section across x, ridge along z, base centred at baseCenter.
    void Gable(engine::Vec3 baseCenter, engine::Vec3 size, engine::Color slopes, engine::Color ends);
    void Cylinder(engine::Vec3 baseCenter, float radius, float height, int sides, engine::Color color);
    // A cylinder lying along x (wheels, rolled hides).
    void CylinderX(engine::Vec3 center, float radius, float length, int sides, engine::Color color);
    void Cone(engine::Vec3 baseCenter, float radius, float height, int sides, engine::Color color);
    void Sphere(engine::Vec3 center, float radius, int rings, int sides, engine::Color color);

    std::size_t VertexCount() const { return mesh_.vertices.size(); }

private:
    engine::Vec3 Place(engine::Vec3 p) const { return offset_ + rotation_ * (p * scale_); }
    void Emit(engine::Vec3 p, engine::Vec3 normal, engine::Color color);

    engine::Mesh& mesh_;
    engine::Vec3 offset_{};
    engine::Quat rotation_{};
    float scale_ = 1;
};

}  // namespace dalvony
