#pragma once

// A file layer under the database engine that fails a chosen step. Which
// steps count depends on the fault: for a single failure every write, sync,
// truncation, journal creation and journal deletion, for a read error every
// read, for a full disk every write.
namespace FaultVfs {

enum class Fault {
    Once,     // the step fails (disk full or an I/O error, by turns), the rest work
    Read,     // the read fails with an I/O error, the rest work
    DiskFull, // the write finds the disk full, and so does every later write
};

// Puts the layer under every database opened from now on.
void install();
// Fails step n from now (1 = the next one); 0 fails nothing.
void failAt(int n, Fault fault = Fault::Once);
// Whether the chosen step came (and failed) since failAt().
bool fired();

// Puts the layer in place, and from now on a journal's deletion says it is
// done but leaves the journal: the next reader takes it for the journal of a
// write cut short and rolls the committed transaction back. A planted fault
// that loses committed postings while every ledger rule still holds.
void loseCommits();

// While one lives, no step counts and none fails: the test's own look at the
// database in the middle of a posting.
class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause &) = delete;
    Pause &operator=(const Pause &) = delete;
};

} // namespace FaultVfs
