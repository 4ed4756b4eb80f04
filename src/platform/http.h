// A blocking HTTP GET client.
#pragma once

#include <string>

namespace wd {

struct HttpResponse {
    bool ok = false;      // the request completed (any status)
    long status = 0;      // HTTP status code
    std::string body;
    std::string error;    // why it did not complete
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResponse Get(const std::string& url, long timeoutSeconds = 20);
};

// The schemes a request for `url` may be redirected to: a request that
// started encrypted stays encrypted, since its address may carry a key.
std::string RedirectSchemes(const std::string& url);

// Percent-encodes a query value.
std::string UrlEncode(const std::string& value);

}  // namespace wd
