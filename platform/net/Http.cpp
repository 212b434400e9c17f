#include "platform/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <cctype>
#include <vector>

namespace lh {

namespace {

struct State {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<HttpRequest>> active;
    std::string extraCa;
};

State& S() {
    static State s;
    return s;
}

CURLM* Multi() {
    static bool globalDone = false;
    if (!globalDone) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        globalDone = true;
    }
    if (!S().multi) S().multi = curl_multi_init();
    return S().multi;
}

bool AllowedScheme(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, double timeoutSeconds, size_t maxBytes) {
    std::shared_ptr<HttpRequest> r(new HttpRequest(url, maxBytes));
    if (!AllowedScheme(url)) {
        r->Finish("only http and https addresses can be fetched: " + url);
        return r;
    }
    if (!(timeoutSeconds > 0) || !std::isfinite(timeoutSeconds)) timeoutSeconds = kDefaultTimeout;
    long timeoutMs = std::max(1L, static_cast<long>(std::min(timeoutSeconds, 86400.0) * 1000));

    CURLM* multi = Multi();
    CURL* h = curl_easy_init();
    if (!multi || !h) {
        if (h) curl_easy_cleanup(h);
        r->Finish("the network library could not start");
        return r;
    }
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, r->curlError_);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "littlehelpers/1");
    if (!S().extraCa.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, S().extraCa.c_str());
    if (curl_multi_add_handle(multi, h) != CURLM_OK) {
        curl_easy_cleanup(h);
        r->Finish("the request could not be started");
        return r;
    }
    r->handle_ = h;
    S().active[h] = r;
    return r;
}

void Http::End(HttpRequest* r, std::string error) {
    auto* h = static_cast<CURL*>(r->handle_);
    if (!h) return;
    auto keep = S().active[h];  // keeps r alive until the end of this call
    S().active.erase(h);
    curl_multi_remove_handle(S().multi, h);
    curl_easy_cleanup(h);
    r->handle_ = nullptr;
    r->Finish(std::move(error));
}

void Http::SetExtraCaFile(std::string path) {
    S().extraCa = std::move(path);
}

void Http::Init() {
    Multi();
}

void Http::Poll() {
    auto& s = S();
    if (!s.multi || s.active.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(s.multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        CURL* h = m->easy_handle;
        CURLcode code = m->data.result;
        auto it = s.active.find(h);
        if (it == s.active.end()) continue;
        HttpRequest* r = it->second.get();
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        r->status_ = status;
        std::string error;
        if (r->overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
            error = "the answer is larger than the limit of " + std::to_string(r->maxBytes_) + " bytes";
        } else if (code != CURLE_OK) {
            error = r->curlError_[0] ? std::string(r->curlError_) : std::string(curl_easy_strerror(code));
            if (code == CURLE_OPERATION_TIMEDOUT) error = "timed out: " + error;
        } else if (status < 200 || status > 299) {
            error = "HTTP " + std::to_string(status);
            if (status >= 300 && status < 400) error += " (redirects are not followed)";
        }
        End(r, std::move(error));
    }
}

int Http::InFlight() {
    return static_cast<int>(S().active.size());
}

void Http::Shutdown() {
    auto& s = S();
    std::vector<std::shared_ptr<HttpRequest>> all;
    for (auto& [h, r] : s.active) all.push_back(r);
    for (auto& r : all) End(r.get(), "the network service stopped");
    if (s.multi) curl_multi_cleanup(s.multi);
    s.multi = nullptr;
}

}  // namespace lh
