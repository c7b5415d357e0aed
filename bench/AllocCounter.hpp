#pragma once
// Counts heap allocations of the whole benchmark program. Include in exactly one .cpp
// of a benchmark executable.
#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench_support {
inline std::atomic<long> g_allocations{0};
inline long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace bench_support

void* operator new(std::size_t n) {
    bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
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

#pragma GCC diagnostic pop
