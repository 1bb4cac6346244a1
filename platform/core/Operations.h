#pragma once
// Public operations of a component type addressed by name: timers call them ("Invoke"), and the
// scenario runner calls them by their game names. Each component type declares its table once:
//
//   static void DeclareOperations(engine::OperationTable& ops) {
//       ops.Add<&TopHUD::UpdateScoreEverySec>("UpdateScoreEverySec");
//   }

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

struct Operation {
    std::string name;
    void (*invoke)(Component& self, int argument) = nullptr;
    bool takesInt = false;
};

class OperationTable {
public:
    template <auto Method>
    void Add(std::string_view name) {
        using Traits = MethodTraits<decltype(Method)>;
        using Owner = typename Traits::Owner;
        Operation op;
        op.name = std::string(name);
        op.takesInt = Traits::kTakesInt;
        op.invoke = [](Component& self, [[maybe_unused]] int argument) {
            auto& owner = static_cast<Owner&>(self);
            if constexpr (Traits::kTakesInt)
                (owner.*Method)(argument);
            else
                (owner.*Method)();
        };
        operations_.push_back(std::move(op));
    }

    const Operation* Find(std::string_view name) const {
        for (const auto& op : operations_)
            if (op.name == name) return &op;
        return nullptr;
    }
    const std::vector<Operation>& All() const { return operations_; }

private:
    template <class M>
    struct MethodTraits;
    template <class C, class R>
    struct MethodTraits<R (C::*)()> {
        using Owner = C;
        static constexpr bool kTakesInt = false;
    };
    template <class C, class R, class A>
    struct MethodTraits<R (C::*)(A)> {
        static_assert(std::is_convertible_v<int, A>, "operations take no argument or one integer");
        using Owner = C;
        static constexpr bool kTakesInt = true;
    };

    std::vector<Operation> operations_;
};

}  // namespace engine
