#pragma once
// HTTP GET without blocking the frame: requests run inside one transfer set that Http::Poll advances once a
// frame (from PlatformPoll). Only the given address is fetched: redirects are not followed, only http and
// https are allowed, certificates are verified. A request ends with an error on refusal, a time-out, an
// answer outside 2xx, or a body larger than its cap.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace lh {

class Http {
public:
    static constexpr size_t kDefaultMaxBytes = 256 * 1024;
    static constexpr double kDefaultTimeout = 10;

    // Starts a GET. The request is owned jointly by the caller and the transfer set until it ends.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds = kDefaultTimeout,
                                            size_t maxBytes = kDefaultMaxBytes);
    // Starts the network library (about a millisecond, once): called at boot so that the first request
    // does not pay for it inside a frame. Get starts it too when it was not.
    static void Init();
    // Advances every request in flight without waiting; cheap when none is.
    static void Poll();
    // Requests still in flight.
    static int InFlight();
    // Ends every request in flight with an error and releases the transfer set.
    static void Shutdown();
    static void SetExtraCaFile(std::string path);

private:
    friend class HttpRequest;
    static void End(HttpRequest* r, std::string error);
};

}  // namespace lh
