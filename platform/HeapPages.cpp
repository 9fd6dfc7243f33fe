#include "platform/HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

uintptr_t heapEnd() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

} // namespace

bool useLargeHeapPages(size_t reserve, size_t largestInHeap)
{
    // One arena, so that the decoding threads' pictures land in the marked
    // heap too, not in heaps of their own.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(largestInHeap));
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * reserve));
    // A block bigger than the free space there is (the heap is small this
    // early) grows the heap by itself and the reserve; freed, it leaves all
    // of that on top of the heap. An allocator that does not grow the heap
    // (a sanitizer's) leaves the end where it was.
    // The block begins in what was free on top before, so the mark starts
    // at its page: the kernel puts large pages wherever 2 MiB of the marked
    // range line up.
    const uintptr_t before = heapEnd();
    void* block = malloc(largestInHeap / 2);
    if (!block)
        return false;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = reinterpret_cast<uintptr_t>(block) & ~(page - 1);
    const uintptr_t after = heapEnd();
    free(block);
    const uintptr_t to = after & ~(page - 1);
    if (after <= before || to <= from)
        return false;
    return madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
}
