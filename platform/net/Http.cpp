/*
 * Turns GET calls into jobs for a network thread and brings the answers back to the request
 * objects. Get registers a request under a fresh id and submits the job; Poll later takes the
 * finished answers and matches them by that id. Cancelling removes the entry first, so an answer
 * that still turns up finds no request and is skipped. The shared state has no lock of its own, so
 * these functions belong on the game thread.
 */
#include "platform/net/Http.h"

#ifndef __EMSCRIPTEN__  // the page fetches through the browser (platform/web)
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/net/HttpWorker.h"

namespace lh {

namespace {

using Clock = std::chrono::steady_clock;

// Game-thread state: the network thread and the requests handed over to it.
struct State {
    std::unique_ptr<HttpWorker> worker;
    std::unordered_map<uint64_t, std::shared_ptr<HttpRequest>> inFlight;
    // Starts at 1 because a request that was never handed over keeps id 0; cancelling such a
    // request then finds no entry and does nothing.
    uint64_t nextId = 1;
    std::string extraCa;
};

State& S() {
    static State s;
    return s;
}

// Creates the worker on first use and again after Shutdown, while the library's global setup runs
// once. Returns null when the worker could not start; it is not kept, so the next call tries
// again.
HttpWorker* Worker() {
    static bool globalDone = false;
    if (!globalDone) {
#ifndef __EMSCRIPTEN__
        curl_global_init(CURL_GLOBAL_DEFAULT);  // before any thread of the library runs
#endif
        globalDone = true;
    }
    auto& s = S();
    if (!s.worker) {
        s.worker = std::make_unique<HttpWorker>();
        if (!s.worker->ok()) {
            Log::Error("the network library could not start");
            s.worker.reset();
        }
    }
    return s.worker.get();
}

bool AllowedScheme(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, double timeoutSeconds, size_t maxBytes) {
    std::shared_ptr<HttpRequest> r(new HttpRequest(url));
    if (!AllowedScheme(url)) {
        r->Finish(0, "", "only http and https addresses can be fetched: " + url);
        return r;
    }
    // Written as a negated comparison so that NaN, as well as zero and negatives, falls back to
    // the default.
    if (!(timeoutSeconds > 0) || !std::isfinite(timeoutSeconds)) timeoutSeconds = kDefaultTimeout;
    HttpWorker* w = Worker();
    if (!w) {
        r->Finish(0, "", "the network library could not start");
        return r;
    }
    auto& s = S();
    HttpJob job;
    job.id = s.nextId++;
    job.url = url;
    // Clamped to 1 ms up to one day: 0.0004 s would truncate to 0, which libcurl reads as no
    // time-out at all.
    job.timeoutMs = std::max(1L, static_cast<long>(std::min(timeoutSeconds, 86400.0) * 1000));
    job.maxBytes = maxBytes;
    job.caFile = s.extraCa;
    r->id_ = job.id;
    r->handedOver_ = Clock::now();
    s.inFlight[job.id] = r;
    w->Submit(std::move(job));
    Log::Debug("http: GET " + url + " handed to the network thread");
    return r;
}

void Http::Cancel(HttpRequest* r) {
    auto& s = S();
    auto it = s.inFlight.find(r->id_);
    if (it == s.inFlight.end()) return;
    std::shared_ptr<HttpRequest> keep = std::move(it->second);  // r stays alive until the end of this call
    s.inFlight.erase(it);
    if (s.worker) s.worker->Cancel(r->id_);
    Log::Debug("http: GET " + r->Url() + " cancelled");
    r->Finish(0, "", "cancelled");
}

void Http::ApplyAnswers() {
    auto& s = S();
    auto answers = s.worker->TakeAnswers();
    for (auto& [id, a] : answers) {
        auto it = s.inFlight.find(id);
        if (it == s.inFlight.end()) continue;  // cancelled meanwhile
        // The entry leaves the map before Finish runs, so the request no longer counts as in
        // flight; r keeps it alive until then.
        std::shared_ptr<HttpRequest> r = std::move(it->second);
        s.inFlight.erase(it);
        Log::Debug("http: GET " + r->Url() +
                   (a.error.empty() ? " answered, HTTP " + std::to_string(a.status) + ", " +
                                          std::to_string(a.body.size()) + " bytes"
                                    : " failed: " + a.error));
        r->Finish(a.status, std::move(a.body), std::move(a.error));
    }
}

void Http::SetExtraCaFile(std::string path) {
    S().extraCa = std::move(path);
}

void Http::Init() {
    Worker();
}

void Http::Poll() {
    auto& s = S();
    if (!s.worker || s.inFlight.empty()) return;
    ApplyAnswers();
}

int Http::InFlight() {
    return static_cast<int>(S().inFlight.size());
}

void Http::AwaitInFlight(double capSeconds) {
    auto& s = S();
    if (!s.worker || s.inFlight.empty()) return;
    // Negatives and NaN become 0; the one-year ceiling below keeps an infinite or huge cap from
    // overflowing the clock's duration.
    if (!(capSeconds >= 0)) capSeconds = 0;
    const auto cap = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::min(capSeconds, 86400.0 * 365)));
    const std::string error =
        "timed out: no answer within the headless wait of " + FormatNumber(capSeconds) + " s";

    std::vector<uint64_t> ids;
    std::vector<std::pair<Clock::time_point, uint64_t>> open;  // deadline, id
    for (auto& [id, r] : s.inFlight) {
        ids.push_back(id);
        open.emplace_back(r->handedOver_ + cap, id);
    }
    std::sort(open.begin(), open.end());
    size_t next = 0;
    // Each request has its own deadline. With a cap of 5 s and requests handed over at 0 s and 2
    // s, the first wait ends at 5 s and expires the first request, the next ends at 7 s. Expire
    // gives those ids an answer, so waiting on the full id list still works.
    while (!s.worker->WaitForAnswers(ids, open[next].first)) {
        // The earliest deadlines have passed: those requests end as timed out.
        std::vector<uint64_t> expired;
        const auto now = Clock::now();
        while (next < open.size() && open[next].first <= now) expired.push_back(open[next++].second);
        s.worker->Expire(expired, error);
        if (next == open.size()) break;
    }
}

void Http::Shutdown() {
    auto& s = S();
    if (s.worker) {
        // Stopping comes first so that no answer can arrive after the last pick-up; what remains
        // in the map then has none and is failed below.
        s.worker->Stop();
        ApplyAnswers();
        s.worker.reset();
    }
    auto left = std::move(s.inFlight);
    s.inFlight.clear();
    for (auto& [id, r] : left) r->Finish(0, "", "the network service stopped");
}

}  // namespace lh
