#pragma once
// HTTP GET off the game thread. One network thread of the platform runs every transfer; the game thread
// only hands requests over (Get) and picks up finished answers at the start of a frame (Poll, from
// PlatformPoll), so a request's state changes only there. Only the given address is fetched: redirects are
// not followed, only http and https are allowed, certificates are verified. A request ends with an error
// on refusal, a time-out, an answer outside 2xx, or a body larger than its cap.
//
// Headless runs wait for the network between frames (AwaitInFlight), so their virtual clock never runs
// ahead of it and every run of the same input gives the same result.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace lh {

class Http {
public:
    static constexpr size_t kDefaultMaxBytes = 256 * 1024;
    static constexpr double kDefaultTimeout = 10;

    // Starts a GET on the network thread. The request is owned jointly by the caller and the service
    // until it ends.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds = kDefaultTimeout,
                                            size_t maxBytes = kDefaultMaxBytes);
    // Starts the network library and the network thread (once; Get starts them when they were not).
    static void Init();
    // Applies every answer that has arrived to its request; never waits. Game thread, frame start.
    static void Poll();
    // Requests handed over whose answer has not been picked up yet.
    static int InFlight();
    // Sleeps until every request in flight has its answer ready for the next Poll, or until it has been in
    // flight for `capSeconds` of wall time: a request still open then ends as timed out. Returns at once
    // when nothing is in flight.
    static void AwaitInFlight(double capSeconds);
    // Stops the network thread (joined before it returns): answers that arrived are applied, every other
    // request in flight ends with an error. The next Get starts the service again.
    static void Shutdown();
    // Tests and benchmarks only: also trust the certificate authorities in this PEM file (empty: only the
    // system's). Verification itself is never switched off.
    static void SetExtraCaFile(std::string path);

private:
    friend class HttpRequest;
    static void Cancel(HttpRequest* r);
    // Applies the answers that are ready to their requests (game thread).
    static void ApplyAnswers();
};

}  // namespace lh
