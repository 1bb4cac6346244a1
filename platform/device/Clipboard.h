#pragma once
// The system clipboard's text. The client attaches SDL's clipboard; headless the text stays in the
// clipboard object itself, so tests and scripts can copy and paste too.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace engine {

class ClipboardDevice {
public:
    virtual ~ClipboardDevice() = default;
    virtual bool SetText(const std::string& text) = 0;
    // Nothing when the clipboard holds no text.
    virtual std::optional<std::string> GetText() = 0;
};

class Clipboard : public EngineSystem {
public:
    static Clipboard& Get();

    // False (logged) when the system's clipboard did not take it.
    bool SetText(std::string_view text);
    std::optional<std::string> GetText();
    // Not owned; null detaches.
    void SetDevice(ClipboardDevice* device) { device_ = device; }

private:
    ClipboardDevice* device_ = nullptr;
    std::optional<std::string> text_;
};

}  // namespace engine
