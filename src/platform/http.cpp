/*
 * Fetches a URL with a blocking libcurl request and percent-encodes text for use in URLs. Get
 * makes sure the library is set up, opens a handle of its own for the request, and lets
 * CollectBody fill the response body under a size limit. Failures come back in the response's
 * error text, with the body emptied.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace wd {

namespace {

// Bodies larger than this are refused rather than held in memory.
constexpr std::size_t kMaxBodyBytes = 16u * 1024u * 1024u;

// libcurl's process-wide set-up, done once, on first use, from whichever
// thread gets here first (function-local statics are initialised safely).
struct CurlLibrary {
    CurlLibrary() : ready(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
    ~CurlLibrary() {
        // Clean-up is paired only with a set-up that succeeded.
        if (ready) curl_global_cleanup();
    }
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
    bool ready;
};

bool CurlReady() {
    static const CurlLibrary library;
    return library.ready;
}

struct BodySink {
    std::string* body;
    bool tooLarge = false;
};

std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    // Tested before appending, so the body never grows past the limit; exactly 16 MiB still
    // passes.
    if (sink->body->size() + bytes > kMaxBodyBytes) {
        sink->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

// Closes the handle whatever way Get() leaves.
struct EasyHandle {
    EasyHandle() : handle(curl_easy_init()) {}
    ~EasyHandle() { curl_easy_cleanup(handle); }
    EasyHandle(const EasyHandle&) = delete;
    EasyHandle& operator=(const EasyHandle&) = delete;
    CURL* handle;
};

}  // namespace

std::string RedirectSchemes(const std::string& url) {
    static const std::string kSecure = "https://";
    const bool secure = url.size() >= kSecure.size() &&
                        std::equal(kSecure.begin(), kSecure.end(), url.begin(), [](char a, char b) {
                            return a == std::tolower(static_cast<unsigned char>(b));
                        });
    return secure ? "https" : "http,https";
}

// Blocks the calling thread until the transfer ends or times out. `ok` means that the transfer
// completed, not that the server agreed: a 404 page gives ok with status 404, so callers have to
// look at both.
HttpResponse HttpClient::Get(const std::string& url, long timeoutSeconds) {
    HttpResponse response;
    if (!CurlReady()) {
        response.error = "the network library could not be started";
        return response;
    }
    EasyHandle easy;
    CURL* curl = easy.handle;
    if (curl == nullptr) {
        response.error = "the network library could not be started";
        return response;
    }
    // Zero would mean no time limit to curl, so at least one second is used. A timeout of 30
    // allows 10 seconds to connect; a timeout of 0 becomes 1 for both.
    const long timeout = std::max(1L, timeoutSeconds);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, RedirectSchemes(url).c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeout, 10L));
    // Keeps curl from using signals for its timeouts, which would not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "wishes-dishes/0.1");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    BodySink sink{&response.body};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (result == CURLE_OK) {
        response.ok = true;
    } else {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        // Replaces curl's general write error, which is all it can tell when CollectBody stops the
        // transfer.
        if (sink.tooLarge) response.error = "the answer was larger than the game accepts";
        // Part of a body may have arrived before the failure.
        response.body.clear();
    }
    return response;
}

// Works byte by byte, so "a b&" becomes "a%20b%26" and a UTF-8 letter becomes one escape per byte.
std::string UrlEncode(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size() * 3);
    for (const char c : value) {
        // As a signed char, a byte from 0x80 up could be negative and index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0f]);
        }
    }
    return encoded;
}

}  // namespace wd
