#include "progression/GemPrice.h"

#include "economy/DataStructure.h"
#include "economy/IdleCurrency.h"

namespace dalvony {

bool CanPayGems(const DataStructure& store, int price) {
    return price >= 0 && store.gems > IdleCurrency(price);
}

bool PayGems(DataStructure& store, int price) {
    if (!CanPayGems(store, price)) return false;
    store.UpdateGems(IdleCurrency(price), true);
    return true;
}

}  // namespace dalvony
