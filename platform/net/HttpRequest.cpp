#include "platform/net/HttpRequest.h"

#include "platform/net/Http.h"

namespace lh {

HttpRequest::~HttpRequest() = default;

size_t HttpRequest::OnData(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    size_t n = size * count;
    if (r->body_.size() + n > r->maxBytes_) {
        r->overCap_ = true;
        return 0;  // stops the transfer with a write error
    }
    r->body_.append(data, n);
    return n;
}

void HttpRequest::Cancel() {
    if (!done_) Http::End(this, "cancelled");
}

void HttpRequest::Finish(std::string error) {
    done_ = true;
    error_ = std::move(error);
}

}  // namespace lh
