/*
 * Sets and reads text through the attached device, or in a string of its own while none is
 * attached.
 */
#include "platform/device/Clipboard.h"

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

Clipboard& Clipboard::Get() {
    return RuntimeSystem<Clipboard>(Engine::Current());
}

bool Clipboard::SetText(std::string_view text) {
    if (!device_) {
        text_ = std::string(text);
        return true;
    }
    if (device_->SetText(std::string(text))) return true;
    Log::Warning("the clipboard did not take the text");
    return false;
}

std::optional<std::string> Clipboard::GetText() {
    // Without a device this is empty until the first SetText.
    return device_ ? device_->GetText() : text_;
}

}  // namespace engine
