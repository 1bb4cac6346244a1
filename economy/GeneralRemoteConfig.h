#pragma once
// The game's participant in the remote configuration: it offers the local defaults of the two tunable
// tables before the fetch and installs the fetched tables afterwards (in Constants). Each key stands
// alone: a value that is not a sound table for its key leaves that table as it was.
//
// A sound table: JSON with the table's keys, each an array of non-negative integers of the table's
// length (two for a price, five packs). A key that is missing, or an empty array, keeps its default.

#include "services/IRemoteConfigBaseClass.h"

namespace dalvony {

class GeneralRemoteConfig : public IRemoteConfigBaseClass {
public:
    // Adds "cells_pack_1" and "unlock_and_upgrade_values" with the JSON of fresh default tables.
    void Before(Defaults& dict) const override;
    // Reads both keys and makes each sound table the active one.
    void After(const ValueReader& valueOf) const override;
};

}  // namespace dalvony
