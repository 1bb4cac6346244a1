/*
 * Passes a component's requests on to the scene its object is in: enabling to the scene's
 * activation, delayed calls to its timers, coroutines to its routine scheduler. Without an owner
 * or a scene nothing is passed on. The rest serves look-ups by type, giving each concrete type a
 * number that indexes the tables of cast offsets.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

std::string_view DemangledTypeName(const char* mangled) {
    // Names live for the whole process: the set never shrinks.
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    std::lock_guard lock(mutex);
    // Set nodes never move, so the returned view stays valid as more names arrive; an equal name
    // reuses its entry.
    return *names.insert(std::move(name)).first;
}

namespace detail {

std::uint32_t ConcreteTypeNumber(const std::type_info& type) {
    // Main thread only, as the scene; never freed, as the tables indexed by these numbers.
    static auto& numbers = *new std::unordered_map<const std::type_info*, std::uint32_t>;
    // Counts from 1, since 0 marks a component not yet attached; a type already listed keeps its
    // number.
    return numbers.try_emplace(&type, std::uint32_t(numbers.size() + 1)).first->second;
}

void CastTable::Keep(std::uint32_t number, std::ptrdiff_t offset) {
    if (number >= size) {
        // At least doubles: number 5 in a table of 4 gives max(6, 8) = 8 slots. Slots 4 to 7 start
        // as kUnknown, so ComponentAs still does the dynamic_cast for them.
        const std::uint32_t grown = std::max(number + 1, size * 2);
        auto* more = new std::ptrdiff_t[grown];
        std::copy(offsets, offsets + size, more);
        std::fill(more + size, more + grown, kUnknown);
        delete[] offsets;
        offsets = more;
        size = grown;
    }
    offsets[number] = offset;
}

}  // namespace detail

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->GetScene() || !owner_->ActiveInHierarchy()) return;
    Scene& s = *owner_->GetScene();
    if (enabled)
        s.Activate(*this);
    else
        s.Deactivate(*this, false);
}

void Component::LeaveUpdates() {
    // Cleared even outside a scene; Behaviour's copy constructor sets the bits afresh, which is
    // how a copy updates again.
    frameCalls_ &= std::uint8_t(~kCallsUpdate);
    if (owner_ && owner_->GetScene()) owner_->GetScene()->LeaveUpdates(*this);
}

namespace {
const Operation* FindOrReport(const Component& c, std::string_view operation) {
    const Operation* op = c.Operations().Find(operation);
    if (!op)
        Log::Error(std::string("no operation \"") + std::string(operation) + "\" on " +
                   std::string(c.TypeName()));
    return op;
}
}  // namespace

void Component::Invoke(std::string_view operation, float delaySeconds) {
    InvokeRepeating(operation, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    if (!owner_ || !owner_->GetScene()) return;
    // The due time is in scaled game time, so at a timeScale of 0.5 a delay of 2 takes 4 real
    // seconds.
    if (const Operation* op = FindOrReport(*this, operation))
        scene().Timers().Schedule(*this, *op, Time().time + double(delaySeconds), double(repeatSeconds));
}

void Component::CancelInvoke(std::string_view operation) {
    if (owner_ && owner_->GetScene()) scene().Timers().Cancel(*this, operation);
}

void Component::CancelInvoke() {
    if (owner_ && owner_->GetScene()) scene().Timers().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view operation) const {
    return owner_ && owner_->GetScene() && scene().Timers().IsPending(*this, operation);
}

RoutineId Component::StartCoroutine(Routine routine) {
    // Asks for an active object, not for an enabled component: a disabled one can still start
    // routines. The returned 0 means none was started.
    if (!owner_ || !owner_->GetScene() || !owner_->ActiveInHierarchy()) {
        Log::Warning(std::string("routine not started: ") + std::string(TypeName()) + " on \"" +
                     (owner_ ? owner_->Name() : std::string("?")) + "\" is not active");
        return 0;
    }
    return scene().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (owner_ && owner_->GetScene()) scene().Routines().Stop(id);
}

void Component::StopAllCoroutines() {
    if (owner_ && owner_->GetScene()) scene().Routines().StopAll(*this);
}

bool Component::CallOperation(std::string_view operation, int argument) {
    // Unlike Invoke, this needs no scene and leaves an unknown name to the caller without logging
    // it.
    const Operation* op = Operations().Find(operation);
    if (!op) return false;
    op->invoke(*this, argument);
    return true;
}

}  // namespace engine
