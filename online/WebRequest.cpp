/*
 * Carries each score request to the server over libcurl, or over a test transport when one is set,
 * collecting the reply body in g_response for GetResponse. BeginExchange and EndExchange bracket a
 * group of Gets that share one deadline: transferLimitMs gives each transfer the time left, and a
 * time-out marks the exchange so its later Gets fail without connecting. The abort flag and the
 * response cap act through the progress and write callbacks that setOptions installs.
 */
#include "online/WebRequest.h"

#include "engine/Log.h"
#include "online/CurlLibrary.h"
#include "online/QueryCodes.h"
#include "platform/Random.h"

#include <chrono>
#include <memory>

namespace WebRequest {

namespace {

std::string g_response;
int g_abortFlag = 0;
long g_totalTimeoutMs = DEFAULT_TOTAL_TIMEOUT_MS;
Transport g_testTransport;

using Clock = std::chrono::steady_clock;
struct Exchange {
    int depth = 0;
    Clock::time_point deadline;
    bool timedOut = false;
} g_exchange;

// The time the next transfer may take; 0 when the exchange has no time
// left for it.
long transferLimitMs()
{
    if (g_exchange.depth == 0)
        return g_totalTimeoutMs;
    if (g_exchange.timedOut)
        return 0;
    // A 30000 ms total with 12000 ms gone leaves 18000; a deadline already past gives 0.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(g_exchange.deadline - Clock::now()).count();
    return left > 0 ? static_cast<long>(left) : 0;
}

struct EasyHandleCleanup {
    const CurlLibrary* curl;
    // Keeps the resolved table so the handle is freed through the loaded library's own cleanup
    // entry.
    void operator()(CURL* handle) const { curl->easyCleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleCleanup>;

bool setOptions(const CurlLibrary& curl, CURL* handle, const std::string& url, long limitMs)
{
    // Signals would disturb the game; the resolver then ignores the time-out,
    // which the total limit still bounds.
    auto set = curl.easySetopt;
    // Named with libcurl's callback types so the variadic setopt receives exactly those function
    // pointer types.
    curl_xferinfo_callback progress = &ProgressCallback;
    curl_write_callback write = &WriteCallback;
    return set(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && set(handle, CURLOPT_TIMEOUT_MS, limitMs) == CURLE_OK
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
    // The query is built, drawing a random number, before the test transport check, and that
    // transport then gets the plain query instead.
    std::string url = address + "?" + BuildQuery(query);
    g_response.clear();
    if (g_testTransport)
        return g_testTransport(address, query, g_response);
    const long limitMs = transferLimitMs();
    // libcurl reads a 0 time-out as no limit at all, so an exchange with no time left must stop
    // here.
    if (limitMs == 0) {
        logError(false, "Unable to connect online (no time left for this exchange)\n");
        return false;
    }
    std::string failure;
    const CurlLibrary* curl = curlLibrary(failure);
    if (!curl) {
        logError(false, "Unable to connect online (%s)\n", failure.c_str());
        return false;
    }
    EasyHandle handle(curl->easyInit(), EasyHandleCleanup{curl});
    if (!handle || !setOptions(*curl, handle.get(), url, limitMs))
        return false;
    CURLcode result = curl->easyPerform(handle.get());
    // Only a time-out ends the exchange early; other failures leave its later requests free to
    // try.
    if (result == CURLE_OPERATION_TIMEDOUT && g_exchange.depth > 0)
        g_exchange.timedOut = true;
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

void BeginExchange()
{
    // Only the outermost call sets the deadline and clears timedOut; nested calls just count.
    if (g_exchange.depth++ > 0)
        return;
    g_exchange.deadline = Clock::now() + std::chrono::milliseconds(g_totalTimeoutMs);
    g_exchange.timedOut = false;
}

void EndExchange()
{
    if (g_exchange.depth > 0)
        --g_exchange.depth;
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
    // Dividing the cap avoids overflowing size * count; with 1048000 bytes held, a 1000-byte chunk
    // exceeds the 576 left and ends the transfer.
    if (!text || (count != 0 && size > RESPONSE_CAP / count))
        return 0;
    size_t bytes = size * count;
    if (bytes > RESPONSE_CAP - text->size())
        return 0;
    text->append(data, bytes);
    return bytes;
}

} // namespace WebRequest
