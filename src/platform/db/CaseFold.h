#pragma once

struct sqlite3;

// Text comparisons that ignore letter case for every letter, not only the
// ASCII ones: the NOCASE collation of the text columns and the like operator
// are replaced on each handle. Indexes built with an older folding are
// rebuilt once, so lookups stay right in databases made before.
void InstallCaseFolding(sqlite3 *db);
