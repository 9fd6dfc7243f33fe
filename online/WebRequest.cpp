#include "online/WebRequest.h"

#include "engine/Log.h"
#include "online/CurlLibrary.h"
#include "online/QueryCodes.h"
#include "platform/Random.h"

#include <memory>

namespace WebRequest {

namespace {

std::string g_response;
int g_abortFlag = 0;
long g_totalTimeoutMs = DEFAULT_TOTAL_TIMEOUT_MS;
Transport g_testTransport;

struct EasyHandleCleanup {
    const CurlLibrary* curl;
    void operator()(CURL* handle) const { curl->easyCleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleCleanup>;

bool setOptions(const CurlLibrary& curl, CURL* handle, const std::string& url)
{
    // Signals would disturb the game; the resolver then ignores the time-out,
    // which the total limit still bounds.
    auto set = curl.easySetopt;
    curl_xferinfo_callback progress = &ProgressCallback;
    curl_write_callback write = &WriteCallback;
    return set(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && set(handle, CURLOPT_TIMEOUT_MS, g_totalTimeoutMs) == CURLE_OK
        && set(handle, CURLOPT_URL, url.c_str()) == CURLE_OK
        && set(handle, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
        && set(handle, CURLOPT_NOPROGRESS, 0L) == CURLE_OK
        && set(handle, CURLOPT_XFERINFOFUNCTION, progress) == CURLE_OK
        && set(handle, CURLOPT_WRITEFUNCTION, write) == CURLE_OK
        && set(handle, CURLOPT_WRITEDATA, &g_response) == CURLE_OK;
}

} // namespace

bool Get(std::string address, std::string query)
{
    std::string url = address + "?" + BuildQuery(query);
    g_response.clear();
    if (g_testTransport)
        return g_testTransport(address, query, g_response);
    std::string failure;
    const CurlLibrary* curl = curlLibrary(failure);
    if (!curl) {
        logError(false, "Unable to connect online (%s)\n", failure.c_str());
        return false;
    }
    EasyHandle handle(curl->easyInit(), EasyHandleCleanup{curl});
    if (!handle || !setOptions(*curl, handle.get(), url))
        return false;
    CURLcode result = curl->easyPerform(handle.get());
    if (result != CURLE_OK) {
        logError(false, "Unable to connect online (error:%i)\n", static_cast<int>(result));
        return false;
    }
    return true;
}

void SetTransportForTesting(Transport transport)
{
    g_testTransport = std::move(transport);
}

std::string GetResponse()
{
    return g_response;
}

std::string BuildQuery(std::string plainQuery)
{
    using namespace QueryCodes;
    std::string text = "r=" + intToString(gameRand()) + "&" + plainQuery;
    return reverseString(packPairs(encodeQuery(appendChecksum(text))));
}

void SetTotalTimeout(long milliseconds)
{
    g_totalTimeoutMs = milliseconds;
}

void SetAbortFlag(int flag)
{
    g_abortFlag = flag;
}

int ProgressCallback(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return g_abortFlag;
}

size_t WriteCallback(char* data, size_t size, size_t count, void* target)
{
    auto* text = static_cast<std::string*>(target);
    if (!text || (count != 0 && size > RESPONSE_CAP / count))
        return 0;
    size_t bytes = size * count;
    if (bytes > RESPONSE_CAP - text->size())
        return 0;
    text->append(data, bytes);
    return bytes;
}

} // namespace WebRequest
