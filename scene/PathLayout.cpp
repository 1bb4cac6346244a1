/*
 * Turns the road network of the paths asset into lists of cubic Bezier segments. Nodes are read
 * first, then the curves that refer to them, and then the route legs, which look up both by name.
 * Node and curve tables live only during the parse; the layout keeps the finished segments. Flight
 * paths are given as control points directly and do not use the road tables.
 */
#include "scene/PathLayout.h"

#include <cmath>
#include <map>

#include "scene/SceneReferences.h"

namespace dalvony {

namespace {

using engine::Vec3;
using Nodes = std::map<std::string, Vec3, std::less<>>;
using Curves = std::map<std::pair<std::string, std::string>, std::array<Vec3, 2>>;

// With the handles at one and two thirds, the cubic moves evenly along the line: from 0 to 9 they
// are 3 and 6, and halfway the curve is at (0 + 9 + 18 + 9) / 8 = 4.5.
BezierSegment Straight(Vec3 from, Vec3 to) {
    return {{from, engine::Lerp(from, to, 1.0f / 3.0f), engine::Lerp(from, to, 2.0f / 3.0f), to}};
}

Vec3 NodeAt(const Nodes& nodes, const std::string& name, std::string_view where) {
    auto it = nodes.find(name);
    if (it == nodes.end()) FailAsset(where, "unknown road node \"" + name + "\"");
    return it->second;
}

BezierPath ReadLeg(const Json& j, const Nodes& nodes, const Curves& curves, float maxLength,
                   std::string_view where) {
    if (!j.is_array() || j.size() < 2) FailAsset(where, "expected at least two road nodes");
    BezierPath leg;
    for (std::size_t i = 1; i < j.size(); ++i) {
        const std::string a = ReadString(j[i - 1], where), b = ReadString(j[i], where);
        const Vec3 from = NodeAt(nodes, a, where), to = NodeAt(nodes, b, where);
        // The key is ordered, so a curve from a to b does not serve a leg driving from b to a. A
        // curve stays one segment whatever its length; maxLength applies to straight roads.
        if (auto curve = curves.find({a, b}); curve != curves.end()) {
            leg.push_back({{from, curve->second[0], curve->second[1], to}});
            continue;
        }
        // A road cut into more pieces than this is a slip in the lengths, not a road.
        constexpr double kMostPieces = 10000;
        const double cuts = std::ceil(double(engine::Distance(from, to)) / double(maxLength));
        // Tested while still a double, because a tiny maxLength can give a quotient too large for
        // the int conversion below.
        if (!(cuts <= kMostPieces))
            FailAsset(where, "a road between two nodes needs more than 10000 segments");
        // A distance of 25 with maxLength 10 gives ceil(2.5) = 3 pieces of about 8.33. The same
        // node twice in a row gives 0 cuts, raised to one piece of no length.
        const int pieces = std::max(1, int(cuts));
        for (int k = 0; k < pieces; ++k)
            leg.push_back(Straight(engine::Lerp(from, to, float(k) / float(pieces)),
                                   engine::Lerp(from, to, float(k + 1) / float(pieces))));
    }
    return leg;
}

BezierPath ReadFlightPath(const Json& j, std::string_view where) {
    if (!j.is_array() || j.empty()) FailAsset(where, "expected a list of segments");
    BezierPath path;
    for (std::size_t s = 0; s < j.size(); ++s) {
        const std::string at = Child(where, std::to_string(s));
        if (!j[s].is_array() || j[s].size() != 4) FailAsset(at, "a segment has four control points");
        BezierSegment segment;
        for (std::size_t p = 0; p < 4; ++p) segment.points[p] = ReadVec3(j[s][p], at);
        path.push_back(segment);
    }
    return path;
}

}  // namespace

PathLayout ParsePathLayout(const Json& document) {
    const float maxLength = ReadAt(document, "maxSegmentLength", "", ReadFloat);
    if (maxLength <= 0) FailAsset("maxSegmentLength", "expected a positive length");

    Nodes nodes;
    const Json& nodeList = Member(document, "nodes", "");
    // Checked before the loop because key() works only on the iterators of an object.
    if (!nodeList.is_object()) FailAsset("nodes", "expected an object of named points");
    for (auto it = nodeList.begin(); it != nodeList.end(); ++it)
        nodes[it.key()] = ReadVec3(it.value(), Child("nodes", it.key()));

    Curves curves;
    const Json& curveList = Member(document, "curves", "");
    if (!curveList.is_array()) FailAsset("curves", "expected a list");
    for (std::size_t i = 0; i < curveList.size(); ++i) {
        const std::string at = Child("curves", std::to_string(i));
        const std::string from = ReadString(Member(curveList[i], "from", at), at);
        const std::string to = ReadString(Member(curveList[i], "to", at), at);
        const Json& handles = Member(curveList[i], "handles", at);
        if (!handles.is_array() || handles.size() != 2) FailAsset(at, "a curve has two handles");
        // The returned points are dropped: these calls exist to throw on an unknown name, which
        // would otherwise never match a leg and leave the road straight unnoticed.
        NodeAt(nodes, from, at);
        NodeAt(nodes, to, at);
        // A later entry for the same ordered pair replaces the earlier one.
        curves[{from, to}] = {ReadVec3(handles[0], at), ReadVec3(handles[1], at)};
    }

    PathLayout layout;
    layout.maxSegmentLength = maxLength;
    const Json& routes = Member(document, "routes", "");
    // The reference table drives the loop, not the document: a route the table names must be
    // present, names it does not know are ignored, and the result follows the table's order.
    for (const SceneReference& ref : MainSceneReferences()) {
        if (ref.kind != RefKind::Route) continue;
        const std::string at = Child("routes", ref.field);
        const Json& legs = Member(routes, ref.field, "routes");
        if (!legs.is_array() || legs.size() != 3) FailAsset(at, "a route has three legs");
        RouteLayout route{std::string(ref.field), {}};
        for (std::size_t leg = 0; leg < 3; ++leg)
            route.legs[leg] = ReadLeg(legs[leg], nodes, curves, maxLength, Child(at, std::to_string(leg)));
        layout.routes.push_back(std::move(route));
    }

    const Json& flights = Member(document, "flightPaths", "");
    if (!flights.is_array() || flights.empty()) FailAsset("flightPaths", "expected at least one path");
    for (std::size_t i = 0; i < flights.size(); ++i)
        layout.flightPaths.push_back(ReadFlightPath(flights[i], Child("flightPaths", std::to_string(i))));
    return layout;
}

}  // namespace dalvony
