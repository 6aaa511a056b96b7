#pragma once

#include <QList>

// The running sum of the statistics windows: every addition is cut toward zero
// to 2 decimals (Trunc2), in plain double arithmetic, so a total can lie below
// the exact sum. Callers read the amounts first and sum them once their result
// is closed, because Trunc2 may show its failure box.
double CutSum(const QList<double> &amounts);
