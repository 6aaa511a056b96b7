#pragma once

// Rights: position n (1..12) of OperatorRights grants right n unless it is "0";
// a position past the end of the string counts as granted.
bool HasRight(int n);
void ShowNoRight();
