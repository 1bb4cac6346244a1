#pragma once
// Coat colour of a cow; it only picks the model.

#include <cstdint>

namespace dalvony {

enum class CharacterColor : std::int32_t {
    Black = 0,
    Brown = 1,
};

}  // namespace dalvony
