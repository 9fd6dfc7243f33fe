#pragma once

#include <curl/curl.h>

#include <string>

// libcurl's few entry points the score client uses, opened the first time a
// player goes online rather than when the game starts: linking libcurl
// pulled in some two dozen further libraries (TLS, LDAP, SSH, Kerberos...)
// which the loader mapped and relocated before the first frame, for a
// feature many sessions never touch.
struct CurlLibrary {
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easyPerform)(CURL* handle);
    void (*easyCleanup)(CURL* handle);
};

// The library, opened once and kept for the rest of the run; null, with the
// loader's reason in failure, when it cannot be opened or lacks an entry.
const CurlLibrary* curlLibrary(std::string& failure);
