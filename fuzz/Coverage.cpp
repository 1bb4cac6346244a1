// The coverage libFuzzer steers by, for a game compiled by GCC: GCC marks every edge with a call to
// __sanitizer_cov_trace_pc, which this counts, by the caller's address, in libFuzzer's extra counters
// (the comparisons reach libFuzzer directly, through GCC's trace-cmp calls). libFuzzer's own version
// of the call, which only refuses to run, is made weak when the runtime is copied in (fuzz/CMakeLists.txt).

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kCounters = 1u << 16;
__attribute__((section("__libfuzzer_extra_counters"), used)) std::uint8_t counters[kCounters];

}  // namespace

extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {
    const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    ++counters[(pc ^ (pc >> 16)) % kCounters];
}

// GCC also traces floating-point comparisons, which libFuzzer has no use for.
extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_cmpd(double, double) {}
