#pragma once
// Every walking cow and product item, in the order they were created. Records are shared with their
// agents, so an agent keeps a valid record even while the list grows or another record is removed.

#include <memory>
#include <vector>

#include "farm/CharacterPathData.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {

using CharacterRecord = std::shared_ptr<CharacterPathData>;

struct WalkingCharacterData {
    std::vector<CharacterRecord> walkingCharacterList;
};

DALVONY_RECORD(WalkingCharacterData, walkingCharacterList)

}  // namespace dalvony

namespace engine {

// A shared record is saved as the record itself; reading always makes a fresh one.
template <class T>
struct JsonCodec<std::shared_ptr<T>> {
    static json_detail::Written Write(const std::shared_ptr<T>& value) {
        return JsonCodec<T>::Write(value ? *value : T{});
    }
    static bool Read(const json_detail::Parsed& json, std::shared_ptr<T>& out,
                     json_detail::ReadContext& context) {
        auto fresh = std::make_shared<T>();
        if (!JsonCodec<T>::Read(json, *fresh, context)) return false;
        out = std::move(fresh);
        return true;
    }
};

}  // namespace engine
