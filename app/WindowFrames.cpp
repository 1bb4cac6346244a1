/*
 * Plays a session's frames through a window client. Ownership of the window alternates: Attach
 * hands it to the client, and Detach takes it back for the next session. Frame and Screenshot use
 * the client unchecked, so they are valid only between those two calls.
 */
#include "app/WindowFrames.h"

#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/backend/sdl/Screenshot.h"

namespace dalvony {
namespace {

class WindowFramePlayer : public FramePlayer {
public:
    WindowFramePlayer(const engine::ClientOptions& options, std::unique_ptr<engine::Window> window)
        : options_(options), window_(std::move(window)) {}
    ~WindowFramePlayer() override { Detach(); }

    void Attach(GameSession& session) override {
        client_ = engine::Client::Open(session.Engine(), options_, std::move(window_));
    }
    // Does nothing without a client, so the destructor can call it whether or not a session was
    // attached.
    void Detach() override {
        if (client_) window_ = engine::Client::Close(std::move(client_));
    }
    bool Frame(GameSession&) override { return client_->Frame(engine::kFixedStep); }
    bool Screenshot(GameSession&, const std::filesystem::path& file, std::string& error) override {
        engine::FrameImage image;
        // Taking a screenshot plays one more fixed step, so it also moves the game forward.
        client_->Frame(engine::kFixedStep, &image);
        if (engine::WritePng(file, image)) return true;
        error = "cannot write the screenshot " + file.string();
        return false;
    }

private:
    engine::ClientOptions options_;
    std::unique_ptr<engine::Window> window_;  // between sessions
    std::unique_ptr<engine::Client> client_;  // during one
};

}  // namespace

std::unique_ptr<FramePlayer> WindowFrames(const engine::ClientOptions& options, std::string& whyNot) {
    // Opened before the player exists, so a failure reaches the caller as null before any session
    // is attached.
    auto window = engine::Client::OpenWindow(options, whyNot);
    if (!window) return nullptr;
    return std::make_unique<WindowFramePlayer>(options, std::move(window));
}

}  // namespace dalvony
