#pragma once
// Truck routes and the flying buttons' paths, as read from assets/scene/paths.json. Roads are given
// once as named nodes; a route's leg is the list of nodes it drives through. Between two nodes the
// road is straight (cut into segments no longer than maxSegmentLength, since every segment takes a
// truck the same time) unless a curve with its two handles is given for that pair. Routes that drive
// the same road therefore get the same segments.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "scene/JsonRead.h"

namespace dalvony {

struct BezierSegment {
    std::array<engine::Vec3, 4> points;  // start, two handles, end
};

using BezierPath = std::vector<BezierSegment>;

struct RouteLayout {
    std::string field;               // the path root's name, as the fleet names it
    std::array<BezierPath, 3> legs;  // to the loading point, to the destination, away
};

struct PathLayout {
    float maxSegmentLength = 0;
    std::vector<RouteLayout> routes;
    // In the camera's frame (x right, y up, z ahead), so that the buttons fly across the screen.
    std::vector<BezierPath> flightPaths;
};

// Throws AssetError; every route of the reference table must be present.
PathLayout ParsePathLayout(const Json& document);

}  // namespace dalvony
