#pragma once
// An ordered list of named build steps. A step added under a name already listed replaces it, so
// that registering twice (another session in the same process) never runs a step twice; unnamed
// steps are always appended.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dalvony {

template <class... Args>
class SetupSteps {
public:
    using Step = std::function<void(Args...)>;

    void Add(std::string_view name, Step step) {
        for (auto& [existing, listed] : steps_) {
            if (!name.empty() && existing == name) {
                listed = std::move(step);
                return;
            }
        }
        steps_.emplace_back(std::string(name), std::move(step));
    }
    void Clear() { steps_.clear(); }
    void Run(Args... args) const {
        for (const auto& [name, step] : steps_) step(args...);
    }

private:
    std::vector<std::pair<std::string, Step>> steps_;
};

}  // namespace dalvony
