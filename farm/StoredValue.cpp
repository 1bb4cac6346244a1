/*
 * Fills the cached values on their first read and writes each change to both the cache and the
 * preference store. Load() is const yet sets the cache, which is mutable.
 */
#include "farm/StoredValue.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/persistence/PreferenceStore.h"

namespace dalvony {
namespace {

engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}

constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

}  // namespace

int StoredInt::Load() const {
    const int stored = Prefs().GetInt(key_, 0);
    cached_ = stored;
    // With a limit of 1, a stored 2 or -1 is logged and replaced by 0 in the store too, so the
    // next start reads a valid value.
    if (stored < 0 || stored > most_) {
        engine::Log::Warning("preference \"" + std::string(key_) + "\" holds " + std::to_string(stored) +
                             ", outside 0 to " + std::to_string(most_) + "; it starts again from 0");
        cached_ = 0;
        Prefs().SetInt(key_, 0);
    }
    return *cached_;
}

void StoredInt::Set(int value) {
    cached_ = value;
    Prefs().SetInt(key_, value);
}

bool StoredFlag::Load() const {
    const std::string text = Prefs().GetString(key_, kFalse);
    // Unlike a bad integer, a bad text stays in the store until Set(); the cached false keeps the
    // warning from repeating on each read.
    if (text != kTrue && text != kFalse)
        engine::Log::Warning("preference \"" + std::string(key_) + "\" holds \"" + text +
                             "\"; read as false");
    cached_ = text == kTrue;
    return *cached_;
}

void StoredFlag::Set(bool value) {
    cached_ = value;
    Prefs().SetString(key_, value ? kTrue : kFalse);
}

}  // namespace dalvony
