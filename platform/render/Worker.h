#pragma once
// A job beside the game thread: on a worker thread where the platform has threads, at once where it
// has none (the page is built without them), so a caller's future is then ready when it gets it.
#include <future>
#include <type_traits>
#include <utility>

namespace lh {

constexpr bool kHasWorkerThreads =
#ifdef __EMSCRIPTEN__
    false;
#else
    true;
#endif

template <class F>
std::future<std::invoke_result_t<F>> RunBeside(F&& job) {
    if constexpr (kHasWorkerThreads) {
        return std::async(std::launch::async, std::forward<F>(job));
    } else {
        std::promise<std::invoke_result_t<F>> done;
        done.set_value(job());
        return done.get_future();
    }
}

}  // namespace lh
