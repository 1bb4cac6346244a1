#pragma once
// Farm values that live in the preference store under a fixed key: the cow counters and unlock flags
// (integers, absent reads 0) and the truck-filling flags (the texts "true" and "false", absent reads
// false). Every write goes to the store at once. The value is read from the store once and then kept,
// because the farm reads these many times a frame; the controller is the only writer of its keys, and
// Forget() makes the next read go to the store again. A stored integer outside its range (a counter
// below 0 or near the integer limit, a flag other than 0 or 1) is not one the game wrote: it is logged
// and starts again from 0.

#include <optional>
#include <string_view>

namespace dalvony {

// Counters stay this far from the integer limit, so that an increment cannot overflow.
inline constexpr int kMostStoredCount = 1'000'000'000;

class StoredInt {
public:
    explicit constexpr StoredInt(std::string_view key, int most = kMostStoredCount)
        : key_(key), most_(most) {}

    // Inline while the value is kept: the farm's waiting items read counters on every frame.
    int Get() const { return cached_ ? *cached_ : Load(); }
    void Set(int value);
    void Add(int delta) { Set(Get() + delta); }
    void Forget() { cached_.reset(); }
    std::string_view Key() const { return key_; }

private:
    int Load() const;

    std::string_view key_;
    int most_;
    mutable std::optional<int> cached_;
};

// A 0-or-1 flag kept as an integer (unlocks, the opening phase, hints).
inline constexpr int kStoredFlagMost = 1;

class StoredFlag {
public:
    explicit constexpr StoredFlag(std::string_view key) : key_(key) {}

    bool Get() const { return cached_ ? *cached_ : Load(); }
    void Set(bool value);
    void Forget() { cached_.reset(); }
    std::string_view Key() const { return key_; }

private:
    bool Load() const;

    std::string_view key_;
    mutable std::optional<bool> cached_;
};

}  // namespace dalvony
