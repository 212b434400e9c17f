/*
 * Runs the transfers on one thread around libcurl's multi handle. Other threads leave jobs and
 * cancellations in queues under the mutex and wake the loop, which swaps the queues out, starts or
 * drops transfers, lets the library make progress and posts results to the answer map. Finished
 * answers wait there until taken, and the condition variable signals their arrival. The map of
 * running transfers needs no lock because only the loop's thread touches it.
 */
#include "platform/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/base/Format.h"

namespace lh {

namespace {

// How long the network thread sleeps when nothing wakes it (the library's own timers shorten it).
constexpr int kIdlePollMs = 5000;

CURLM* M(void* m) {
    return static_cast<CURLM*>(m);
}

// The library's text without the milliseconds it measured (" after 1 ms" in "Failed to connect to
// 127.0.0.1 port 80 after 1 ms: ..."), which differ from run to run for the same fault.
std::string WithoutTimings(std::string text) {
    static const std::string kAfter = " after ";
    // For example, "port 80 after 12 ms: refused" becomes "port 80: refused". An " after " without
    // digits and one of the two units behind it stays as it is.
    for (size_t at = text.find(kAfter); at != std::string::npos; at = text.find(kAfter, at + 1)) {
        size_t end = at + kAfter.size();
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == at + kAfter.size()) continue;
        for (const char* unit : {" ms", " milliseconds"}) {
            const size_t n = std::char_traits<char>::length(unit);
            if (text.compare(end, n, unit) == 0) {
                text.erase(at, end + n - at);
                break;
            }
        }
    }
    return text;
}

}  // namespace

// The library holds raw pointers to this object for the body and the error text, so it must stay
// at one address and outlive its easy handle.
struct HttpWorker::Transfer {
    uint64_t id = 0;
    CURL* handle = nullptr;
    size_t maxBytes = 0;
    long timeoutMs = 0;
    bool overCap = false;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};

    static size_t OnData(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        // A chunk that would pass the limit is refused whole: with a limit of 100 and 90 bytes
        // stored, a chunk of 20 leaves the body at 90. Landing exactly on 100 is accepted.
        if (t->body.size() + n > t->maxBytes) {
            t->overCap = true;
            return 0;  // stops the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }
};

HttpWorker::HttpWorker() {
    multi_ = curl_multi_init();
    // Started in the constructor body, when the mutex, the queues and the other members already
    // exist for the new thread to use.
    if (multi_) thread_ = std::thread([this] { Loop(); });
}

HttpWorker::~HttpWorker() {
    Stop();
}

void HttpWorker::Stop() {
    // A null handle also marks a worker that was already stopped, so the destructor does nothing
    // after an explicit Stop.
    if (!multi_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    curl_multi_wakeup(M(multi_));
    // The loop uses the multi handle until it returns, so the join must come before the cleanup.
    thread_.join();
    curl_multi_cleanup(M(multi_));
    multi_ = nullptr;
}

void HttpWorker::Submit(HttpJob job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // A wake-up sent while the loop is not polling makes its next poll return at once, so a job
    // queued just after the swap does not sit through the idle sleep.
    curl_multi_wakeup(M(multi_));
}

void HttpWorker::Cancel(uint64_t id) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancels_.push_back(id);
        answers_.erase(id);
    }
    curl_multi_wakeup(M(multi_));
}

std::unordered_map<uint64_t, HttpAnswer> HttpWorker::TakeAnswers() {
    std::unordered_map<uint64_t, HttpAnswer> out;
    std::lock_guard<std::mutex> lock(mutex_);
    out.swap(answers_);
    return out;
}

bool HttpWorker::WaitForAnswers(const std::vector<uint64_t>& ids, Clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before sleeping, so answers already present, or an empty id list,
    // return true at once. Answers are only looked at here, not taken.
    return answered_.wait_until(lock, deadline, [&] {
        return std::all_of(ids.begin(), ids.end(), [&](uint64_t id) { return answers_.count(id) > 0; });
    });
}

void HttpWorker::Expire(const std::vector<uint64_t>& ids, const std::string& error) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (uint64_t id : ids) {
            // An answer that arrived just before the deadline wins over the time-out.
            if (answers_.count(id)) continue;
            answers_[id].error = error;
            cancels_.push_back(id);
        }
    }
    curl_multi_wakeup(M(multi_));
}

void HttpWorker::Loop() {
    for (;;) {
        std::vector<HttpJob> jobs;
        std::vector<uint64_t> cancels;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Jobs still queued when the stop is seen are not started and get no answer.
            if (stop_) break;
            jobs.swap(jobs_);
            cancels.swap(cancels_);
        }
        for (auto& j : jobs) Begin(std::move(j));
        // Cancellations run after the new jobs: a job submitted and cancelled between two rounds
        // must be in the running map before Drop can find it.
        for (uint64_t id : cancels) Drop(id);
        int running = 0;
        curl_multi_perform(M(multi_), &running);
        Collect();
        curl_multi_poll(M(multi_), nullptr, 0, kIdlePollMs, nullptr);
    }
    // Remaining handles are detached and freed here, before Stop cleans up the multi handle they
    // belong to.
    for (auto& [h, t] : running_) {
        curl_multi_remove_handle(M(multi_), t->handle);
        curl_easy_cleanup(t->handle);
        delete t;
    }
    running_.clear();
}

void HttpWorker::Begin(HttpJob job) {
    auto t = std::make_unique<Transfer>();
    t->id = job.id;
    t->maxBytes = job.maxBytes;
    t->timeoutMs = job.timeoutMs;
    CURL* h = curl_easy_init();
    // Posts a start failure as an ordinary answer, so a thread blocked in WaitForAnswers sees it
    // and does not wait out its deadline.
    auto fail = [&](const char* why) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.emplace(job.id, HttpAnswer{0, "", why});
        answered_.notify_all();
    };
    if (!h) return fail("the request could not be started");
    curl_easy_setopt(h, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps the library from using signals for time-outs, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, job.timeoutMs);
    // Lets the library refuse a body whose announced size is too large before reading it; OnData
    // enforces the same limit when no size is announced.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "littlehelpers/1");
    // An extra authority for the file; the system's folder of authorities stays trusted.
    if (!job.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, job.caFile.c_str());
    if (curl_multi_add_handle(M(multi_), h) != CURLM_OK) {
        curl_easy_cleanup(h);
        return fail("the request could not be started");
    }
    t->handle = h;
    // From here the map owns the transfer; Drop, Collect or the end of Loop deletes it.
    running_[h] = t.release();
}

void HttpWorker::Drop(uint64_t id) {
    // The map is keyed by handle, so an id needs a scan. An id that has already finished matches
    // nothing.
    for (auto it = running_.begin(); it != running_.end(); ++it) {
        Transfer* t = it->second;
        if (t->id != id) continue;
        curl_multi_remove_handle(M(multi_), t->handle);
        curl_easy_cleanup(t->handle);
        delete t;
        running_.erase(it);
        break;
    }
}

void HttpWorker::Collect() {
    int left = 0;
    std::vector<std::pair<uint64_t, HttpAnswer>> done;
    while (CURLMsg* m = curl_multi_info_read(M(multi_), &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        // The handle and result are copied out now because the message is no longer valid once the
        // handle is removed from the multi handle.
        CURL* h = m->easy_handle;
        CURLcode code = m->data.result;
        auto it = running_.find(h);
        if (it == running_.end()) continue;
        Transfer* t = it->second;
        HttpAnswer a;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &a.status);
        // The cap is checked first: a transfer stopped by OnData ends with a write error, which
        // would otherwise hide the real reason.
        if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
            a.error = "the answer is larger than the limit of " + std::to_string(t->maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            a.error =
                WithoutTimings(t->error[0] ? std::string(t->error) : std::string(curl_easy_strerror(code)));
            // The library's own text gives the milliseconds and bytes it saw, which differ from run to
            // run; the time-out is reported by its setting, so the same fault reads the same every time.
            if (code == CURLE_OPERATION_TIMEDOUT)
                a.error = "timed out: no complete answer within " +
                          FormatNumber(static_cast<double>(t->timeoutMs) / 1000.0) + " s";
        } else if (a.status < 200 || a.status > 299) {
            a.error = "HTTP " + std::to_string(a.status);
            if (a.status >= 300 && a.status < 400) a.error += " (redirects are not followed)";
        }
        a.body = std::move(t->body);
        done.emplace_back(t->id, std::move(a));
        curl_multi_remove_handle(M(multi_), h);
        curl_easy_cleanup(h);
        delete t;
        running_.erase(it);
    }
    if (done.empty()) return;
    // Results are gathered first and posted under one short lock, so the game thread is not held
    // up by the library calls above.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, a] : done) answers_.emplace(id, std::move(a));  // an expired job keeps its time-out
    answered_.notify_all();
}

}  // namespace lh
