#pragma once
// What lives for the whole process rather than one run of the game: the balance tables (which the
// remote configuration may have replaced) and the boot's remote-configuration flags. Kept when this
// object is made and put back when it goes, so that several runs in one process (the scenario
// runner's tests) each start as a new process would.

#include <tuple>
#include <type_traits>

#include "economy/Constants.h"
#include "services/CorvaneKitAnalytics.h"

namespace dalvony {

class ProcessState {
public:
    ProcessState() : constants_(Constants::Changeable()), boot_(CorvaneKitAnalytics::ProcessFlags()) {}
    ~ProcessState() {
        Constants::Changeable() = constants_;
        CorvaneKitAnalytics::ProcessFlags() = boot_;
    }
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

private:
    template <class... T>
    static std::tuple<std::remove_cvref_t<T>...> Copy(const std::tuple<T...>& references) {
        return references;
    }
    decltype(Copy(Constants::Changeable())) constants_;
    decltype(Copy(CorvaneKitAnalytics::ProcessFlags())) boot_;
};

}  // namespace dalvony
