/*
 * Builds colored triangle meshes from simple solids. Each shape computes its corners in local
 * coordinates and passes its faces through OutwardFaces, which fixes the winding, to Triangle or
 * Quad; these append vertices and indices to the target mesh. Emit applies the current pose to
 * each vertex, so the pose must be set before the shapes it should affect. Faces share no
 * vertices, which gives each one a flat normal and hard edges.
 */
#include "scene/models/MeshBuilder.h"

#include <cmath>
#include <vector>

namespace dalvony {

using engine::Color;
using engine::Quat;
using engine::Vec3;

namespace {

// The direction follows the order of the corners: swapping b and c flips it.
Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) {
    return engine::Normalized(engine::Cross(b - a, c - a));
}

// Polygons of a convex solid, wound so that their normals face away from the solid's inside.
struct OutwardFaces {
    MeshBuilder& builder;
    // A point within the solid, in the same coordinates as the corners. The test compares each
    // face's normal with the direction from here to the face's center.
    Vec3 inside;

    void Tri(Vec3 a, Vec3 b, Vec3 c, Color color) const {
        if (engine::Dot(engine::Cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
        builder.Triangle(a, b, c, color);
    }
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) const {
        if (engine::Dot(engine::Cross(b - a, c - a), (a + b + c + d) / 4.0f - inside) < 0) {
            // Swapping b and d walks the same outline backward from a; swapping neighbors would
            // make the outline cross itself.
            std::swap(b, d);
        }
        builder.Quad(a, b, c, d, color);
    }
};

// Point i of a horizontal circle. With i equal to sides the angle is a full turn, which closes the
// ring on point 0.
Vec3 Ring(Vec3 center, float radius, int i, int sides) {
    const float angle = 2.0f * engine::kPi * float(i) / float(sides);
    return center + Vec3{std::cos(angle) * radius, 0, std::sin(angle) * radius};
}

}  // namespace

// Holds for shapes added from now on; vertices already in the mesh stay as they are.
void MeshBuilder::SetPose(Vec3 offset, Quat rotation, float scale) {
    offset_ = offset;
    rotation_ = rotation;
    scale_ = scale;
}

void MeshBuilder::Emit(Vec3 p, Vec3 normal, Color color) {
    // The normal is only rotated: moving or evenly scaling a shape does not change its directions.
    mesh_.vertices.push_back({Place(p), rotation_ * normal, color});
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    const auto base = std::uint32_t(mesh_.vertices.size());
    const Vec3 n = FaceNormal(a, b, c);
    Emit(a, n, color);
    Emit(b, n, color);
    Emit(c, n, color);
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    // Taken before the vertices are added, so the indices refer to this face's own corners even in
    // a mesh that already has content.
    const auto base = std::uint32_t(mesh_.vertices.size());
    const Vec3 n = FaceNormal(a, b, c);
    Emit(a, n, color);
    Emit(b, n, color);
    Emit(c, n, color);
    Emit(d, n, color);
    // Two triangles split along a-c. The normal comes from a, b and c alone, so the four corners
    // should lie in one plane.
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::Box(Vec3 center, Vec3 size, Color color) {
    Box(center, size, 0.0f, color);
}

void MeshBuilder::Box(Vec3 center, Vec3 size, float yawDegrees, Color color) {
    const Quat turn = Quat::AngleAxis(yawDegrees, Vec3::Up());
    const Vec3 h = size * 0.5f;
    Vec3 c[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on x, y and z: i = 5 is +x, -y, +z.
        const Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        c[i] = center + turn * local;
    }
    const OutwardFaces faces{*this, center};
    // Corners must be listed around the outline, hence 0, 1, 3, 2; the direction does not matter,
    // since OutwardFaces corrects it.
    faces.Quad(c[0], c[1], c[3], c[2], color);  // -z
    faces.Quad(c[4], c[5], c[7], c[6], color);  // +z
    faces.Quad(c[0], c[2], c[6], c[4], color);  // -x
    faces.Quad(c[1], c[3], c[7], c[5], color);  // +x
    faces.Quad(c[0], c[1], c[5], c[4], color);  // bottom
    faces.Quad(c[2], c[3], c[7], c[6], color);  // top
}

// size.y is the ridge height above baseCenter, and the ridge runs along z. The underside is left
// open, so the shape should sit on something that covers it.
void MeshBuilder::Gable(Vec3 baseCenter, Vec3 size, Color slopes, Color ends) {
    const Vec3 h = size * 0.5f;
    const Vec3 l0 = baseCenter + Vec3{-h.x, 0, -h.z}, r0 = baseCenter + Vec3{h.x, 0, -h.z};
    const Vec3 l1 = baseCenter + Vec3{-h.x, 0, h.z}, r1 = baseCenter + Vec3{h.x, 0, h.z};
    const Vec3 t0 = baseCenter + Vec3{0, size.y, -h.z}, t1 = baseCenter + Vec3{0, size.y, h.z};
    const OutwardFaces faces{*this, baseCenter + Vec3{0, size.y * 0.3f, 0}};
    faces.Quad(l0, t0, t1, l1, slopes);
    faces.Quad(r0, r1, t1, t0, slopes);
    faces.Tri(l0, r0, t0, ends);
    faces.Tri(l1, t1, r1, ends);
}

void MeshBuilder::Cylinder(Vec3 baseCenter, float radius, float height, int sides, Color color) {
    const Vec3 top = baseCenter + Vec3{0, height, 0};
    const OutwardFaces faces{*this, baseCenter + Vec3{0, height * 0.5f, 0}};
    for (int i = 0; i < sides; ++i) {
        const Vec3 a = Ring(baseCenter, radius, i, sides), b = Ring(baseCenter, radius, i + 1, sides);
        const Vec3 up{0, height, 0};
        faces.Quad(a, b, b + up, a + up, color);
        // The caps are built as fans of triangles, one per side, around the centers of the top and
        // bottom.
        faces.Tri(top, a + up, b + up, color);
        faces.Tri(baseCenter, a, b, color);
    }
}

void MeshBuilder::CylinderX(Vec3 center, float radius, float length, int sides, Color color) {
    const Quat savedRotation = rotation_;
    const Vec3 savedOffset = offset_;
    // Lay a vertical cylinder on its side: its axis becomes x.
    offset_ = Place(center);
    // Multiplied on the right, so the quarter turn acts first and the caller's rotation after it.
    // The center was placed above under the caller's pose, before this turn could affect it.
    rotation_ = rotation_ * Quat::AngleAxis(90.0f, Vec3::Forward());
    // Starts half a length below zero, so that center ends up in the middle of the cylinder.
    Cylinder({0, -length * 0.5f, 0}, radius, length, sides, color);
    // Both values are put back so that the next shape gets the caller's pose again.
    rotation_ = savedRotation;
    offset_ = savedOffset;
}

void MeshBuilder::Cone(Vec3 baseCenter, float radius, float height, int sides, Color color) {
    const Vec3 apex = baseCenter + Vec3{0, height, 0};
    // Measured as a share of height, so this point stays inside for a negative height too, where
    // the cone points down.
    const OutwardFaces faces{*this, baseCenter + Vec3{0, height * 0.3f, 0}};
    for (int i = 0; i < sides; ++i) {
        const Vec3 a = Ring(baseCenter, radius, i, sides), b = Ring(baseCenter, radius, i + 1, sides);
        faces.Tri(a, b, apex, color);
        faces.Tri(baseCenter, a, b, color);
    }
}

void MeshBuilder::Sphere(Vec3 center, float radius, int rings, int sides, Color color) {
    // Ring 0 is the top pole and ring number rings the bottom one; each pole is a single point for
    // every side.
    auto point = [&](int ring, int side) {
        const float polar = engine::kPi * float(ring) / float(rings);
        const float azimuth = 2.0f * engine::kPi * float(side) / float(sides);
        return center + Vec3{std::sin(polar) * std::cos(azimuth) * radius, std::cos(polar) * radius,
                             std::sin(polar) * std::sin(azimuth) * radius};
    };
    const OutwardFaces faces{*this, center};
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // At the top a and b coincide, and at the bottom c and d do, so those rings use
            // triangles; a top quad would get no normal from two equal corners. With 4 rings and 8
            // sides this makes 16 triangles and 16 quads.
            if (r == 0)
                faces.Tri(a, c, d, color);
            else if (r == rings - 1)
                faces.Tri(a, b, d, color);
            else
                faces.Quad(a, b, c, d, color);
        }
    }
}

}  // namespace dalvony
