#pragma once
// What the game asked of the classes not built yet, as journal lines ("haptic 2"). A
// fixture fills the slots it watches through Note or NoteWith; every slot is emptied again when the journal
// goes (and when it comes, so that nothing of an earlier test is left).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/Unbuilt.h"

namespace dalvony_test {

class UnbuiltCalls {
public:
    UnbuiltCalls() { dalvony::unbuilt::EmptyAll(); }
    ~UnbuiltCalls() { dalvony::unbuilt::EmptyAll(); }
    UnbuiltCalls(const UnbuiltCalls&) = delete;
    UnbuiltCalls& operator=(const UnbuiltCalls&) = delete;

    // The slot writes `line(arguments...)` to the journal (and answers false or 0).
    template <class R, class... Args, class Line>
    void NoteWith(dalvony::unbuilt::Slot<R(Args...)>& slot, Line line) {
        slot.Fill([this, line](Args... args) -> R {
            lines.push_back(line(args...));
            return R();
        });
    }
    // The slot writes `text`.
    template <class R, class... Args>
    void Note(dalvony::unbuilt::Slot<R(Args...)>& slot, std::string text) {
        NoteWith(slot, [text](Args...) { return text; });
    }

    std::vector<std::string> lines;
};

}  // namespace dalvony_test
