/*
 * Adds the amounts from left to right; an empty list gives 0.
 */
#include "CutSum.h"

#include "Money.h"

double CutSum(const QList<double> &amounts)
{
    double sum = 0;
    for (double x : amounts) sum = Trunc2(sum + x);
    return sum;
}
