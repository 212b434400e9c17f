#pragma once
// One HTTP GET in flight or finished (made by Http::Get, advanced by Http::Poll once a frame).
#include <cstddef>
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
    HttpRequest(std::string url, size_t maxBytes) : url_(std::move(url)), maxBytes_(maxBytes) {}
    static size_t OnData(char* data, size_t size, size_t count, void* self);
    void Finish(std::string error);

    std::string url_;
    size_t maxBytes_;
    void* handle_ = nullptr;  // the transfer while in flight
    bool done_ = false;
    bool overCap_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
    char curlError_[256] = {};
};

}  // namespace lh
