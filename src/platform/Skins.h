#pragma once

#include <QString>

// Skins are style sheets in a "skins" folder of the program's files (ProgramFolder::resource).
namespace Skins {

int count();
QString caption(int index);
QString fileName(int index);  // empty outside 0..count()-1
// Sets the application's style sheet from the skin file; a missing file or an
// index outside the table attaches nothing and reports nothing.
void attach(int index);

} // namespace Skins
