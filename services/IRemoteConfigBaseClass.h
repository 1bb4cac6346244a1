#pragma once
// A participant in the remote configuration: it offers its keys' default values before the fetch and
// applies its keys' values afterwards (fetched ones once activated, else its defaults).

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace dalvony {

class IRemoteConfigBaseClass {
public:
    // Key → value text, handed to the remote-configuration client as its defaults.
    using Defaults = std::map<std::string, std::string, std::less<>>;
    // The value text of a key as the client has it.
    using ValueReader = std::function<std::string(std::string_view key)>;

    virtual ~IRemoteConfigBaseClass() = default;
    virtual void Before(Defaults& dict) const = 0;
    virtual void After(const ValueReader& valueOf) const = 0;
};

}  // namespace dalvony
