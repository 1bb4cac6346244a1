#pragma once
// The game's participant in the remote configuration: it offers the local defaults of the two tunable
// tables before the fetch and installs the fetched tables afterwards (in Constants). Each key stands
// alone: a value that is not a sound table for its key leaves that table as it was.
//
// A sound table: JSON with the table's keys, each an array of non-negative integers of the table's
// length (two for a price, five packs). A key that is missing, or an empty array, keeps its default.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace dalvony {

class GeneralRemoteConfig {
public:
    // Key → value text, handed to the remote-configuration client as its defaults.
    using Defaults = std::map<std::string, std::string, std::less<>>;
    // The value text of a key as the client has it: the fetched value once activated, else the default.
    using ValueReader = std::function<std::string(std::string_view key)>;

    // Adds "cells_pack_1" and "unlock_and_upgrade_values" with the JSON of fresh default tables.
    void Before(Defaults& dict) const;
    // Reads both keys and makes each sound table the active one.
    void After(const ValueReader& valueOf) const;
};

}  // namespace dalvony
