/*
 * Decides whether a gem price can be paid and takes the gems only after that same check.
 */
#include "progression/GemPrice.h"

#include "economy/DataStructure.h"
#include "economy/IdleCurrency.h"

namespace dalvony {

PurchaseRefusal GemPriceRefusal(const DataStructure& store, int price) {
    return Affordable(store.gems, IdleCurrency(price)) ? PurchaseRefusal::None
                                                       : PurchaseRefusal::NotEnoughGems;
}

bool PayGems(DataStructure& store, int price) {
    // The check is repeated here, so a caller that has not asked beforehand still cannot
    // overspend.
    if (GemPriceRefusal(store, price) != PurchaseRefusal::None) return false;
    store.UpdateGems(IdleCurrency(price), true);
    return true;
}

}  // namespace dalvony
