/*
 * Loads libcurl at run time with dlopen and resolves the four easy-interface entry points into a
 * CurlLibrary; curlLibrary does this on its first call and then hands every caller the same table
 * or the same failure text.
 */
#include "online/CurlLibrary.h"

#include <dlfcn.h>

namespace {

struct OpenedLibrary {
    CurlLibrary entries{};
    bool usable = false;
    std::string failure;
};

template <typename Function>
bool resolve(void* library, const char* name, Function& entry, std::string& failure)
{
    entry = reinterpret_cast<Function>(dlsym(library, name));
    if (!entry)
        failure = std::string("libcurl lacks ") + name;
    return entry != nullptr;
}

OpenedLibrary openLibrary()
{
    OpenedLibrary opened;
    // The soname every libcurl since 7.16 carries; the handle stays open for
    // the rest of the run.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        opened.failure = reason ? reason : "libcurl.so.4 could not be opened";
        return opened;
    }
    CurlLibrary& e = opened.entries;
    // The && chain stops at the first missing entry, so failure names that one and usable stays
    // false.
    opened.usable = resolve(library, "curl_easy_init", e.easyInit, opened.failure)
        && resolve(library, "curl_easy_setopt", e.easySetopt, opened.failure)
        && resolve(library, "curl_easy_perform", e.easyPerform, opened.failure)
        && resolve(library, "curl_easy_cleanup", e.easyCleanup, opened.failure);
    return opened;
}

} // namespace

const CurlLibrary* curlLibrary(std::string& failure)
{
    // Initialised once, on the first call; a failed open is kept and never retried.
    static const OpenedLibrary opened = openLibrary();
    if (!opened.usable) {
        failure = opened.failure;
        return nullptr;
    }
    return &opened.entries;
}
