// HttpWorker for the page: each job is one emscripten fetch; its callbacks run on the page's own event
// loop between frames, so nothing here needs a lock.
#include "platform/web/WebHttp.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Format.h"
#include "platform/net/HttpWorker.h"

extern "C" void lh_page_fetch_abort(unsigned int id);  // page.js

namespace lh {

namespace {

// Ends a fetch still in flight: the toolchain's close frees the fetch but leaves the browser's request
// running (which would write into the freed memory), so the request is aborted first.
void AbortAndClose(emscripten_fetch_t* f) {
    lh_page_fetch_abort(f->id);
    emscripten_fetch_close(f);
}

struct Pending {
    HttpWorker* worker = nullptr;
    uint64_t id = 0;
    size_t maxBytes = 0;
    long timeoutMs = 0;
    HttpWorker::Clock::time_point start;
    emscripten_fetch_t* fetch = nullptr;
};

// Every job without an answer, by id (the page has one worker at a time).
std::unordered_map<uint64_t, Pending>& Open() {
    static std::unordered_map<uint64_t, Pending> m;
    return m;
}

}  // namespace

// Lets the fetch callbacks hand answers to the worker. Every fetch is closed exactly once: by the
// callback of its answer while it is still open, or else by whoever took it out of Open() first
// (cancel, expiry, stop, the size cap), which aborts it first.
struct WebFetchBridge {
    static void Answer(emscripten_fetch_t* f, bool ok) {
        const uint64_t id = reinterpret_cast<uintptr_t>(f->userData);
        auto it = Open().find(id);
        if (it == Open().end()) return;  // cancelled, expired or over the cap: closed by that
        Pending p = it->second;
        Open().erase(it);
        HttpAnswer a;
        a.status = f->status;
        const double elapsedMs =
            std::chrono::duration<double, std::milli>(HttpWorker::Clock::now() - p.start).count();
        if (ok && f->numBytes > p.maxBytes) {
            a.error = "the answer is larger than the limit of " + std::to_string(p.maxBytes) + " bytes";
        } else if (!ok && f->status == 0 && elapsedMs >= static_cast<double>(p.timeoutMs)) {
            a.error = "timed out: no complete answer within " +
                      FormatNumber(static_cast<double>(p.timeoutMs) / 1000.0) + " s";
        } else if (!ok && f->status == 0) {
            // The browser tells nothing more: a refused or unreachable server, or a cross-origin answer
            // it blocked.
            a.error = "the request failed (no answer, or the browser blocked it)";
        } else if (a.status < 200 || a.status > 299) {
            a.error = "HTTP " + std::to_string(a.status);
        }
        if (f->data && f->numBytes > 0 && f->numBytes <= p.maxBytes)
            a.body.assign(f->data, static_cast<size_t>(f->numBytes));
        p.worker->answers_.emplace(p.id, std::move(a));  // an expired job keeps its time-out
        emscripten_fetch_close(f);
    }
    static void OnSuccess(emscripten_fetch_t* f) { Answer(f, true); }
    static void OnError(emscripten_fetch_t* f) { Answer(f, false); }
    // An answer that announces or reaches more than the cap is dropped at once.
    static void OnProgress(emscripten_fetch_t* f) {
        const uint64_t id = reinterpret_cast<uintptr_t>(f->userData);
        auto it = Open().find(id);
        if (it == Open().end()) return;
        if (f->totalBytes <= it->second.maxBytes && f->dataOffset + f->numBytes <= it->second.maxBytes)
            return;
        Pending p = it->second;
        Open().erase(it);
        HttpAnswer a;
        a.status = f->status;
        a.error = "the answer is larger than the limit of " + std::to_string(p.maxBytes) + " bytes";
        p.worker->answers_.emplace(p.id, std::move(a));
        AbortAndClose(f);
    }
};

// Takes a fetch out of Open() and closes it (its error callback then finds it gone).
static void CloseOpen(std::unordered_map<uint64_t, Pending>::iterator it) {
    emscripten_fetch_t* f = it->second.fetch;
    Open().erase(it);
    if (f) AbortAndClose(f);
}

HttpWorker::HttpWorker() {
    multi_ = this;  // ok(): the browser's fetch is always there
}

HttpWorker::~HttpWorker() {
    Stop();
}

void HttpWorker::Stop() {
    if (!multi_) return;
    std::vector<uint64_t> mine;
    for (auto& [id, p] : Open())
        if (p.worker == this) mine.push_back(id);
    for (uint64_t id : mine)
        if (auto it = Open().find(id); it != Open().end()) CloseOpen(it);
    multi_ = nullptr;
}

void HttpWorker::Submit(HttpJob job) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(job.timeoutMs);
    attr.onsuccess = &WebFetchBridge::OnSuccess;
    attr.onerror = &WebFetchBridge::OnError;
    attr.onprogress = &WebFetchBridge::OnProgress;
    attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(job.id));
    Pending p;
    p.worker = this;
    p.id = job.id;
    p.maxBytes = job.maxBytes;
    p.timeoutMs = job.timeoutMs;
    p.start = Clock::now();
    Open()[job.id] = p;
    // The callbacks of a fetch that fails at once may run inside this call (and close it).
    emscripten_fetch_t* f = emscripten_fetch(&attr, job.url.c_str());
    auto it = Open().find(job.id);
    if (it != Open().end()) it->second.fetch = f;
}

void HttpWorker::Cancel(uint64_t id) {
    answers_.erase(id);
    if (auto it = Open().find(id); it != Open().end()) CloseOpen(it);
}

std::unordered_map<uint64_t, HttpAnswer> HttpWorker::TakeAnswers() {
    std::unordered_map<uint64_t, HttpAnswer> out;
    out.swap(answers_);
    return out;
}

bool HttpWorker::WaitForAnswers(const std::vector<uint64_t>& ids, Clock::time_point /*deadline*/) {
    // The page cannot sleep: its loop held the frame already (web::HttpMustWait), so whatever has no
    // answer now is past its cap and the caller expires it.
    return std::all_of(ids.begin(), ids.end(), [&](uint64_t id) { return answers_.count(id) > 0; });
}

void HttpWorker::Expire(const std::vector<uint64_t>& ids, const std::string& error) {
    for (uint64_t id : ids) {
        if (answers_.count(id)) continue;
        answers_[id].error = error;
        if (auto it = Open().find(id); it != Open().end()) CloseOpen(it);
    }
}

namespace web {

bool HttpMustWait(double capSeconds) {
    const auto now = HttpWorker::Clock::now();
    for (auto& [id, p] : Open())
        if (std::chrono::duration<double>(now - p.start).count() < capSeconds) return true;
    return false;
}

}  // namespace web

}  // namespace lh
