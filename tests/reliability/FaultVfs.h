#pragma once

// A file layer under the database engine that fails one chosen step: every
// write, sync, truncation, journal creation and journal deletion counts as a
// step, and the step numbered `failAt` fails (disk full or an I/O error).
namespace FaultVfs {

// Puts the layer under every database opened from now on.
void install();
// Fails step n from now (1 = the next one); 0 fails nothing.
void failAt(int n);
// Whether the chosen step came (and failed) since failAt().
bool fired();

} // namespace FaultVfs
