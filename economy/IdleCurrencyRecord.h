#pragma once
// Amounts in saved JSON: {"Value": <number>, "Exp": <integer>}. Include this header wherever a record
// holding an IdleCurrency is written or read; IdleCurrency.h itself stays free of the JSON library.

#include "economy/IdleCurrency.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {

DALVONY_RECORD(IdleCurrency, Value, Exp)

}  // namespace dalvony
