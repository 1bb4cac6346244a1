/*
 * Plays frames with no window: the session moves by the fixed step and nothing is drawn, so
 * attaching and detaching have nothing to do.
 */
#include "app/FramePlayer.h"

#include "platform/backend/headless/HeadlessLoop.h"

namespace dalvony {
namespace {

class HeadlessFramePlayer : public FramePlayer {
public:
    void Attach(GameSession&) override {}
    void Detach() override {}
    bool Frame(GameSession& session) override {
        session.Step(engine::kFixedStep);
        // No window can be closed here, so a frame never ends the run.
        return true;
    }
    bool Screenshot(GameSession&, const std::filesystem::path&, std::string& error) override {
        error =
            "screenshot needs the window, and this run is headless (run the script without --headless, "
            "on a display)";
        return false;
    }
};

}  // namespace

std::unique_ptr<FramePlayer> HeadlessFrames() {
    return std::make_unique<HeadlessFramePlayer>();
}

}  // namespace dalvony
