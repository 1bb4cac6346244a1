#pragma once
// Tells the player, once, that this run's progress will not be kept (the data folder holds its saves:
// the preference store cannot be written, or a save file cannot be read): an error line in the log at
// once, and the message box as soon as the main scene shows one.

#include <string>

#include "platform/core/Engine.h"
#include "platform/persistence/DataFolder.h"

namespace dalvony {

class UnsavedRunNotice : public engine::EngineSystem {
public:
    static constexpr const char* kTitle = "Progress not saved";

    UnsavedRunNotice(engine::Engine& engine, const engine::DataFolder& data) : engine_(engine), data_(data) {}
    void Update(const engine::FrameTime&) override;

    // The message box's text for a reason.
    static std::string Description(const std::string& why);

private:
    engine::Engine& engine_;
    const engine::DataFolder& data_;
    bool logged_ = false;
    bool shown_ = false;
};

}  // namespace dalvony
