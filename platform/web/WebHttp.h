#pragma once
// The page's network: the browser's own asynchronous fetch runs every transfer (there is no network
// thread in the page), behind the same worker interface as the desktop's (platform/net/HttpWorker.h).
namespace lh::web {

// A headless run holds its next frame while this is true: a request in flight has no answer yet and
// was handed over less than `capSeconds` of wall time ago. The page's loop asks before each frame, so
// the frame's wait (Http::AwaitInFlight) finds every request answered or past its cap.
bool HttpMustWait(double capSeconds);

}  // namespace lh::web
