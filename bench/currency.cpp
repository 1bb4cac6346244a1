// Amount arithmetic, comparison and the short text against the same loops on plain doubles.
// bench/currency_vs_breakinf.sh runs this next to break_infinity.js on the same inputs
// (bench/breakinf/bench.js makes them with the same generator).
//
// Every benchmark walks the same 1024 pairs; the time per operation is the time of one walk / 1024.
// "allocs/op" counts the calls of operator new during one extra walk outside the timed loop.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "economy/IdleCurrency.h"

namespace {

std::atomic<std::uint64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The counting operator new hands out malloc memory, so free is its matching release; GCC cannot see
// that pairing across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using dalvony::IdleCurrency;

constexpr std::size_t kPairs = 1024;

// The generator of bench/breakinf/bench.js: a 32-bit linear congruential sequence. Each amount is
// m × 10^e with m in [1, 10) and e in [100, 120), so most sums have exponent gaps within the cut-off.
struct Inputs {
    std::array<double, kPairs> mantissaA{}, mantissaB{};
    std::array<int, kPairs> exponentA{}, exponentB{};

    Inputs() {
        std::uint32_t state = 12345;
        const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
        for (std::size_t i = 0; i < kPairs; ++i) {
            mantissaA[i] = 1 + double(next() % 9000) / 1000;
            exponentA[i] = 100 + int(next() % 20);
            mantissaB[i] = 1 + double(next() % 9000) / 1000;
            exponentB[i] = 100 + int(next() % 20);
        }
    }
};

const Inputs& TheInputs() {
    static const Inputs inputs;
    return inputs;
}

// The same amounts as normal forms, m / 10 × 10^(e + 1).
struct CurrencyPairs {
    std::array<IdleCurrency, kPairs> a, b;
    CurrencyPairs() {
        const Inputs& in = TheInputs();
        for (std::size_t i = 0; i < kPairs; ++i) {
            a[i] = IdleCurrency(in.mantissaA[i] / 10, in.exponentA[i] + 1);
            b[i] = IdleCurrency(in.mantissaB[i] / 10, in.exponentB[i] + 1);
        }
    }
};

// The same amounts as plain doubles (all within a double's range).
struct DoublePairs {
    std::array<double, kPairs> a{}, b{};
    DoublePairs() {
        const Inputs& in = TheInputs();
        for (std::size_t i = 0; i < kPairs; ++i) {
            a[i] = in.mantissaA[i] * std::pow(10.0, in.exponentA[i]);
            b[i] = in.mantissaB[i] * std::pow(10.0, in.exponentB[i]);
        }
    }
};

template <class Pairs, class Operation>
void WalkOnce(const Pairs& pairs, Operation operation) {
    for (std::size_t i = 0; i < kPairs; ++i) {
        auto result = operation(pairs.a[i], pairs.b[i]);
        benchmark::DoNotOptimize(result);
    }
}

template <class Pairs, class Operation>
void Walk(benchmark::State& state, const Pairs& pairs, Operation operation) {
    const std::uint64_t allocationsBefore = allocations.load();
    WalkOnce(pairs, operation);
    state.counters["allocs/op"] = double(allocations.load() - allocationsBefore) / kPairs;
    for (auto _ : state) WalkOnce(pairs, operation);
    const double operations = double(state.iterations()) * kPairs;
    state.SetItemsProcessed(std::int64_t(operations));
    state.counters["ns/op"] =
        benchmark::Counter(operations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CurrencyAdd(benchmark::State& state) {
    Walk(state, CurrencyPairs(), [](const IdleCurrency& a, const IdleCurrency& b) { return a + b; });
}
void BM_DoubleAdd(benchmark::State& state) {
    Walk(state, DoublePairs(), [](double a, double b) { return a + b; });
}
void BM_CurrencyMultiply(benchmark::State& state) {
    Walk(state, CurrencyPairs(), [](const IdleCurrency& a, const IdleCurrency& b) { return a * b; });
}
void BM_DoubleMultiply(benchmark::State& state) {
    Walk(state, DoublePairs(), [](double a, double b) { return a * b; });
}
void BM_CurrencyCompare(benchmark::State& state) {
    Walk(state, CurrencyPairs(),
         [](const IdleCurrency& a, const IdleCurrency& b) { return IdleCurrency::Compare(a, b); });
}
void BM_DoubleCompare(benchmark::State& state) {
    Walk(state, DoublePairs(), [](double a, double b) { return (a > b) - (a < b); });
}
// A price table value ({5, 3}-like, as given) against a balance: the comparison through display form.
void BM_CurrencyCompareOtherForms(benchmark::State& state) {
    CurrencyPairs pairs;
    for (IdleCurrency& a : pairs.a) a = IdleCurrency(a.Value * 1000, a.Exp - 3);
    Walk(state, pairs,
         [](const IdleCurrency& a, const IdleCurrency& b) { return IdleCurrency::Compare(a, b); });
}
void BM_CurrencyToShortString(benchmark::State& state) {
    Walk(state, CurrencyPairs(), [](IdleCurrency a, const IdleCurrency&) { return a.ToShortString("#.##"); });
}

BENCHMARK(BM_CurrencyAdd);
BENCHMARK(BM_DoubleAdd);
BENCHMARK(BM_CurrencyMultiply);
BENCHMARK(BM_DoubleMultiply);
BENCHMARK(BM_CurrencyCompare);
BENCHMARK(BM_DoubleCompare);
BENCHMARK(BM_CurrencyCompareOtherForms);
BENCHMARK(BM_CurrencyToShortString);

}  // namespace
