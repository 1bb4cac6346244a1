#pragma once
// Every named object of the main scene that the game's components refer to, by the field name the
// game gives it ("feedingRoot", "milkingPoints", "popUp_ForFeedingWaitArea_Anim"...), with its path
// in the scene and its tap tag. The builder makes each one from the layout data of the same name;
// components find theirs with FindReference. Templates are listed apart: they live in the engine's
// resources under their field name.

#include <span>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dalvony {

enum class RefKind {
    Made,      // made by another entry or by the HUD builder; listed so that it can be found
    Group,     // an empty parent (characters, trucks, workers, queue items)
    Point,     // one point
    PointSet,  // a parent whose children are the points, in order
    Station,   // the station's level parts (children, in level order); its parent is the building
    Building,  // a building without level parts
    Lock,      // the padlock; its cost label is "Canvas/CostBg/CostText" with the background "Canvas/CostBg"
    Manager,   // a manager figure with the animator parameters "DoIdle" and "DoWhistle"
    PopUp,     // a tap-me marker; the feeding wait area's has a child "Hand"
    Label,     // a world text; the entry is the text object, its parent the canvas
    ProgressBar,  // the fill image; its parent "FillBg" is the bar, with the timer label "FillBg/TimerText"
    HintText,     // a world canvas next to a station with its text in the child "Text"
    HintPointer,  // a hand pointing at a lock
    Banner,       // a sign over a station
    Confetti,     // a particle burst, hidden until played
    BoxStack,     // ten boxes, first to tenth, hidden until the queue holds them
    Tank,         // a tank whose child "MilkBody" shows its level by its vertical scale
    TapTarget,    // a sign that opens a station's upgrade page when tapped
    FillBar,      // a world fill bar; the entry is the fill image
    Route,        // a truck route: three legs, each of segments of four control points
    FlightPaths,  // the flying buttons' paths: each of segments of four control points
};

struct SceneReference {
    std::string_view field;
    std::string_view path;
    RefKind kind;
    std::string_view tag = {};  // the tap tag of the object (stations: of their building)
};

std::span<const SceneReference> MainSceneReferences();
// Templates in the engine's resources, by the names the game's fields give them.
std::span<const std::string_view> MainSceneTemplates();

const SceneReference* FindReferenceEntry(std::string_view field);
// The live object of a reference, or null (logged) when the field is unknown or the scene lacks it.
engine::GameObject* FindReference(const engine::Scene& scene, std::string_view field);

}  // namespace dalvony
