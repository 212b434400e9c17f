#pragma once
// Start of a run for the core services.
namespace lh {

// Puts the per-run state of the core services back to the start of a run: no language set yet (the
// first LanguageMgr applies its language) and no routed target stored. Call once per run before the
// first scene.
void ResetCoreRunState();

// Creates the long-lived core services as the entrance scene does: the language (the run's --lang, or
// Chinese), the voice sequencer and the audio manager. Used when a run starts in another scene.
void CreateLongLivedServices();

}  // namespace lh
