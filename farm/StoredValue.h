#pragma once
// Farm values that live in the preference store under a fixed key: the cow counters and unlock flags
// (integers, absent reads 0) and the truck-filling flags (the texts "true" and "false", absent reads
// false). Every write goes to the store at once. The value is read from the store once and then kept,
// because the farm reads these many times a frame; the controller is the only writer of its keys, and
// Forget() makes the next read go to the store again.

#include <optional>
#include <string_view>

namespace dalvony {

class StoredInt {
public:
    explicit constexpr StoredInt(std::string_view key) : key_(key) {}

    int Get() const;
    void Set(int value);
    void Add(int delta) { Set(Get() + delta); }
    void Forget() { cached_.reset(); }
    std::string_view Key() const { return key_; }

private:
    std::string_view key_;
    mutable std::optional<int> cached_;
};

class StoredFlag {
public:
    explicit constexpr StoredFlag(std::string_view key) : key_(key) {}

    bool Get() const;
    void Set(bool value);
    void Forget() { cached_.reset(); }
    std::string_view Key() const { return key_; }

private:
    std::string_view key_;
    mutable std::optional<bool> cached_;
};

}  // namespace dalvony
