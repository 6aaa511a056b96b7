#pragma once

// Every step of a posting that a fault counts fails in turn, each time on a
// fresh desk. A failure before the commit leaves the database as it was, the
// window says so and stays open, and the retry posts exactly once; a failure
// after it leaves the posting standing, and nothing then reads as if it had
// failed: every box beyond those of a clean posting says that it stands.
#include "FaultVfs.h"

// A data row for each posting, its index in column "posting".
void PostingRows();
void EveryStepFails(int posting, FaultVfs::Fault fault);
