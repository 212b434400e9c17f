#pragma once
// Start of a run for the hub: the cartoon has not been shown and no story order has been drawn yet.
namespace lh {

void ResetHubRunState();

}  // namespace lh
