#pragma once
// Calls into classes the game does not have yet, all in one place. Each operation of a missing class is
// one slot, and the slots of a class form its group (`unbuilt::SomeHandler.SomeOperation()`). A
// slot nobody has filled logs once "<Class>.<Operation> is not built yet" and does nothing (answering false
// or 0).
//
// When a class lands, its callers call it directly (`SomeHandler::Instance()->SomeOperation()`),
// its group is deleted from this file, and its name comes off the boot test's list of classes not built yet.
// Tests fill slots to see what the game asked of a missing class; `EmptyAll` puts every slot back.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace dalvony::unbuilt {

class SlotBase {
public:
    SlotBase(std::string_view group, std::string_view operation);
    SlotBase(const SlotBase&) = delete;
    SlotBase& operator=(const SlotBase&) = delete;

    std::string_view Group() const { return group_; }
    std::string_view Operation() const { return operation_; }
    // "<Class>.<Operation>".
    std::string Name() const;
    virtual bool Filled() const = 0;
    virtual void Empty() = 0;

protected:
    ~SlotBase();
    void SayNotBuilt() const;

private:
    std::string_view group_;
    std::string_view operation_;
    // Written when the slot is made, so that saying it allocates nothing in a frame.
    std::string notBuilt_;
    mutable bool said_ = false;
};

template <class Signature>
class Slot;

template <class R, class... Args>
class Slot<R(Args...)> final : public SlotBase {
public:
    using SlotBase::SlotBase;

    R operator()(Args... args) const {
        if (fill_) return fill_(std::forward<Args>(args)...);
        SayNotBuilt();
        return R();
    }
    void Fill(std::function<R(Args...)> fill) { fill_ = std::move(fill); }
    bool Filled() const override { return bool(fill_); }
    void Empty() override { fill_ = nullptr; }

private:
    std::function<R(Args...)> fill_;
};

// Every slot of every group, in declaration order.
std::span<SlotBase* const> AllSlots();
void EmptyAll();

// ---- the groups, one per missing class -----------------------------------------------------------

// None today: every class the game calls is built.

}  // namespace dalvony::unbuilt
