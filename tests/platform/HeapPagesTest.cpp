#include "platform/HeapPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

bool kernelOffersLargePages()
{
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(mode, text);
    return !text.empty() && text.find("[never]") == std::string::npos;
}

// Whether the mapping holding `address` may be backed by large pages, as
// /proc/self/smaps says.
bool inLargePageMapping(const void* address)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
            continue;
        }
        if (inside && line.rfind("THPeligible:", 0) == 0)
            return line.find('1') != std::string::npos;
    }
    return false;
}

constexpr size_t kScreenPicture = 800 * 600 * 4;

} // namespace

// A screen-sized picture is above glibc's usual limit for the heap, and a
// decoding thread would allocate from an arena of its own: both must land
// in the marked heap, or start-up's pictures fault page by page as before.
TEST(HeapPagesTest, PicturesOfEveryThreadComeFromTheMarkedHeap)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no heap to mark";
#endif
    if (!kernelOffersLargePages())
        GTEST_SKIP() << "the kernel offers no large pages";
    ASSERT_TRUE(useLargeHeapPages(size_t{64} << 20, size_t{8} << 20));
    void* onMain = malloc(kScreenPicture);
    void* onWorker = nullptr;
    std::thread([&] { onWorker = malloc(kScreenPicture); }).join();
    EXPECT_TRUE(inLargePageMapping(onMain));
    EXPECT_TRUE(inLargePageMapping(onWorker));
    free(onMain);
    free(onWorker);
}
