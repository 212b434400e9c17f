#pragma once
// The network thread: owns the transfer set (libcurl's multi handle) and runs every transfer, sleeping
// in the network library's poll until a socket, a timer or a new command needs it. The game thread talks
// to it only through this class: it hands jobs and cancellations over, and takes finished answers.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace lh {

// One GET as handed to the network thread.
struct HttpJob {
    uint64_t id = 0;
    std::string url;
    long timeoutMs = 10000;
    size_t maxBytes = 0;
    std::string caFile;  // an extra authority file to trust (tests); empty: the system's only
};

// How a job ended.
struct HttpAnswer {
    long status = 0;
    std::string body;
    std::string error;  // empty on success
};

class HttpWorker {
public:
    using Clock = std::chrono::steady_clock;

    // Starts the thread; false from ok() when the network library could not start.
    HttpWorker();
    // Stops the thread (see Stop).
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    bool ok() const { return multi_ != nullptr; }
    // Stops and joins the thread and drops the transfers still running: their jobs get no answer. Answers
    // made before stay ready for TakeAnswers. Nothing else may be called after it.
    void Stop();
    void Submit(HttpJob job);
    // The job's transfer is dropped; an answer already made for it is discarded.
    void Cancel(uint64_t id);
    // Answers that are ready, by job id (moved out).
    std::unordered_map<uint64_t, HttpAnswer> TakeAnswers();
    // Waits until every one of `ids` has an answer ready, or until `deadline`. True when all have.
    bool WaitForAnswers(const std::vector<uint64_t>& ids, Clock::time_point deadline);
    // Ends these jobs now with `error` unless their answer is ready already.
    void Expire(const std::vector<uint64_t>& ids, const std::string& error);

private:
    friend struct WebFetchBridge;  // the page's fetch callbacks (platform/web)
    struct Transfer;
    void Loop();
    void Begin(HttpJob job);
    void Drop(uint64_t id);
    void Collect();

    void* multi_ = nullptr;  // CURLM*: used by the network thread only (and woken from others)
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable answered_;
    bool stop_ = false;
    std::vector<HttpJob> jobs_;
    std::vector<uint64_t> cancels_;
    std::unordered_map<uint64_t, HttpAnswer> answers_;

    // The network thread's own.
    std::unordered_map<void*, Transfer*> running_;  // by easy handle
};

}  // namespace lh
