/*
 * Cancel goes through Http, which drops the request from its table before Finish stores the
 * outcome; an ended request ignores it.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/Http.h"

namespace lh {

HttpRequest::~HttpRequest() = default;

void HttpRequest::Cancel() {
    if (!done_) Http::Cancel(this);
}

void HttpRequest::Finish(long status, std::string body, std::string error) {
    done_ = true;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
}

}  // namespace lh
