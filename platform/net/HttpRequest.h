#pragma once
// One HTTP GET in flight or finished (made by Http::Get; its answer is applied by Http::Poll at the start of
// a frame, on the game thread).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lh {

class HttpRequest {
public:
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    // The request has ended (answered, failed, timed out or cancelled).
    bool Done() const { return done_; }
    // Ended with a complete 2xx answer within the time-out and the size cap.
    bool Ok() const { return done_ && error_.empty(); }
    // The HTTP status code (0 when no answer came).
    long Status() const { return status_; }
    // The answer's body (what arrived so far for a failed request; empty for a refused one).
    const std::string& Body() const { return body_; }
    // Why it failed (empty while running and on success).
    const std::string& Error() const { return error_; }
    const std::string& Url() const { return url_; }
    // Ends the request now with the error "cancelled".
    void Cancel();

private:
    friend class Http;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    void Finish(long status, std::string body, std::string error);

    std::string url_;
    uint64_t id_ = 0;  // the network thread's job while in flight
    std::chrono::steady_clock::time_point handedOver_;
    bool done_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace lh
