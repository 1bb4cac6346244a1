#pragma once
// The store's money packs: pack 1 to 5 give their multiplier × the farm's earning per second. The
// remote configuration can replace the table at boot under KEY.

#include <string_view>
#include <vector>

#include "platform/persistence/JsonRecord.h"

namespace dalvony {

struct CellsPackData {
    static constexpr std::string_view KEY = "cells_pack_1";

    std::vector<int> PACK_MULTIPLIER = {5000, 12000, 15000, 100000, 300000};
};

DALVONY_RECORD(CellsPackData, PACK_MULTIPLIER)

}  // namespace dalvony
