#pragma once
// Opening a web address in the system's browser. The client attaches its opener; headless there is
// none and the address is only remembered (tests read it).

#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the system could not open it.
    virtual bool Open(const std::string& url) = 0;
};

class SystemBrowser : public EngineSystem {
public:
    static SystemBrowser& Get();

    // Only http and https addresses are passed on; anything else is logged and refused.
    bool OpenURL(std::string_view url);
    // Not owned; null detaches.
    void SetOpener(UrlOpener* opener) { opener_ = opener; }

    const std::string& LastOpened() const { return lastOpened_; }
    int OpenedCount() const { return opened_; }

private:
    UrlOpener* opener_ = nullptr;
    std::string lastOpened_;
    int opened_ = 0;
};

}  // namespace engine
