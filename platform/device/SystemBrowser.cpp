#include "platform/device/SystemBrowser.h"

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

SystemBrowser& SystemBrowser::Get() {
    return RuntimeSystem<SystemBrowser>(Engine::Current());
}

bool SystemBrowser::OpenURL(std::string_view url) {
    // A setting from the data files: nothing but a web page may reach the system's opener.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::Warning("not opened: \"" + std::string(url) + "\" is not a web address");
        return false;
    }
    lastOpened_ = std::string(url);
    ++opened_;
    if (!opener_) return true;
    if (opener_->Open(lastOpened_)) return true;
    Log::Warning("the system browser could not open " + lastOpened_);
    return false;
}

}  // namespace engine
