#pragma once
// Start of a run for the core services.
namespace lh {

// Puts the per-run state of the core services back to the start of a run: no language set yet (the
// first LanguageMgr applies its language) and no routed target stored. Call once per run before the
// first scene.
void ResetCoreRunState();

}  // namespace lh
