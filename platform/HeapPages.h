#pragma once

#include <cstddef>

// Start-up decodes well over 100 MiB of pictures that stay for the whole
// run. Each 4 KiB page of fresh memory costs a fault at its first touch,
// and on a virtual machine a fault costs many times the copy that follows
// it. This makes the heap one region, grown once by `reserve` bytes of
// address space (only what is touched is memory) and marked for the
// kernel's large pages, so that the pictures fill it with a fault every
// 2 MiB; every thread allocates from it, and pictures up to
// `largestInHeap` bytes come from it instead of mappings of their own.
// Call it first thing in main, before any thread starts. Returns whether
// the kernel took the mark (where it does not, the heap works as before).
bool useLargeHeapPages(size_t reserve, size_t largestInHeap);
