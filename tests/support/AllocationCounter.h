#pragma once
// Counts global operator new calls while a scope is open, to prove per-frame paths allocate nothing.
// Include in exactly one source file of a test or benchmark executable with
// DALVONY_DEFINE_ALLOCATION_COUNTER defined first: that file replaces operator new.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace dalvony_test {

inline std::atomic<long long>& AllocationCount() {
    static std::atomic<long long> count{0};
    return count;
}
inline std::atomic<bool>& AllocationCounting() {
    static std::atomic<bool> on{false};
    return on;
}

class CountAllocations {
public:
    CountAllocations() : start_(AllocationCount().load()) { AllocationCounting() = true; }
    ~CountAllocations() { AllocationCounting() = false; }
    long long Count() const { return AllocationCount().load() - start_; }

private:
    long long start_;
};

}  // namespace dalvony_test

#ifdef DALVONY_DEFINE_ALLOCATION_COUNTER
// Every form of new and delete is replaced, so the sanitizers never see a mixed pair.
namespace dalvony_test {
inline void* CountedAlloc(std::size_t size, std::size_t align) {
    if (AllocationCounting()) ++AllocationCount();
    size = size ? size : 1;
    if (align <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}
}  // namespace dalvony_test
void* operator new(std::size_t n) {
    if (void* p = dalvony_test::CountedAlloc(n, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return dalvony_test::CountedAlloc(n, 0);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return dalvony_test::CountedAlloc(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = dalvony_test::CountedAlloc(n, std::size_t(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#endif
