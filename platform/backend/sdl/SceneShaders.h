/*
 * Two pairs of vertex and fragment shaders, held as string constants. The mesh pair bends a vertex
 * in model space by the instance's pose, moves it into the world with the instance's matrix, and
 * lights it per pixel from the world position handed on. The shadow pair stretches a unit quad
 * over the ground and fades it out from the centre. The attribute locations and uniform names are
 * the contract with the code that feeds the shaders.
 */
#pragma once
// GLSL of the scene pass: instanced low-poly meshes with flat shading, one sun and a sky fill, posed in
// the vertex shader; and the soft blob shadows under them.

namespace engine::shaders {

// Offsets are fractions of the mesh's bounds, so one pose suits figures of different sizes; the
// 1e-4 floor keeps a flat mesh from dividing by zero. A foot (up = 0) swings by up to 0.14 of the
// height, a vertex at up = 0.35 or above not at all. The body is highest when the legs pass each
// other, where the sine is 0 and the cosine 1. Eating moves only four-legged shapes.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iTint;
layout(location = 7) in float iPoseKind;
layout(location = 8) in vec4 iWave;  // sin p, cos p, sin p/2, sin 2p of the pose's phase p, from the CPU

uniform mat4 uViewProjection;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;

out vec3 vWorld;
out vec4 vColor;

const int kWalk = 1, kEat = 2, kIdle = 3, kCarry = 4, kWhistle = 5, kWalkAndEat = 6, kPickup = 7;

// Legs are the lowest third of a figure, the head the front fifth of a four-legged one (models face +Z).
vec3 Posed(vec3 p) {
    int kind = int(iPoseKind + 0.5);
    if (kind == 0) return p;
    vec3 size = max(uBoundsMax - uBoundsMin, vec3(1e-4));
    vec3 centre = (uBoundsMin + uBoundsMax) * 0.5;
    float up = (p.y - uBoundsMin.y) / size.y;
    float ahead = (p.z - centre.z) / size.z;
    bool fourLegged = size.z > size.x * 1.3;
    if (kind == kWalk || kind == kWalkAndEat || kind == kCarry) {
        float side = p.x >= centre.x ? 1.0 : -1.0;
        float pair = fourLegged && p.z < centre.z ? -1.0 : 1.0;  // diagonal legs move together: a trot
        float leg = clamp((0.35 - up) / 0.35, 0.0, 1.0);
        p.z += iWave.x * side * pair * leg * size.y * 0.14;
        p.y += abs(iWave.y) * size.y * 0.035;
        if (kind == kCarry) p.z -= up * up * size.y * 0.05;  // leaning back under the load
    }
    if (fourLegged && (kind == kEat || kind == kWalkAndEat)) {
        float head = clamp((ahead - 0.22) / 0.2, 0.0, 1.0);
        float nod = kind == kEat ? 0.65 + 0.35 * iWave.x : 0.8;
        p.y -= head * size.y * 0.3 * nod;
    }
    if (kind == kIdle) {
        p.y = uBoundsMin.y + (p.y - uBoundsMin.y) * (1.0 + 0.025 * iWave.x);
        p.x += clamp((ahead - 0.25) / 0.25, 0.0, 1.0) * iWave.z * size.x * 0.08;
    }
    if (kind == kWhistle) {
        p.x += iWave.x * up * up * size.y * 0.07;
        p.y += max(iWave.w, 0.0) * size.y * 0.03;
    }
    if (kind == kPickup) {
        float bend = clamp((up - 0.45) / 0.55, 0.0, 1.0) * (0.5 + 0.5 * iWave.x);
        p.z += bend * size.y * 0.25;
        p.y -= bend * size.y * 0.12;
    }
    return p;
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(Posed(aPosition), 1.0);
    vWorld = world.xyz;
    vColor = aColor * iTint;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uViewForward;
out vec4 fragColor;

void main() {
    // Face normals from screen derivatives: flat shading whatever the mesh's normals or winding.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uViewForward) > 0.0) n = -n;
    float sun = max(dot(n, uToLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = vColor.rgb * (0.38 + 0.22 * sky + 0.55 * sun);
    fragColor = vec4(min(lit, vec3(1.0)), vColor.a);
}
)";

// The quad stays level at the centre's height; vLocal keeps the unscaled corner, so unequal radii
// give an ellipse.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;   // -1..1
layout(location = 1) in vec4 iCentre;   // x, y, z, strength
layout(location = 2) in vec2 iRadius;   // along x and z
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
    vLocal = aCorner;
    vStrength = iCentre.w;
    vec3 world = iCentre.xyz + vec3(aCorner.x * iRadius.x, 0.0, aCorner.y * iRadius.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength up to 0.55 of the radius, half at 0.775 and nothing from 1 on, which hides the
// quad's corners at 1.41. The fade is in alpha, so it needs blending.
inline constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vLocal;
in float vStrength;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    float a = (1.0 - smoothstep(0.55, 1.0, d)) * vStrength;
    fragColor = vec4(0.05, 0.08, 0.04, a);
}
)";

}  // namespace engine::shaders
