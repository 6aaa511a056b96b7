#pragma once

// What the benchmarks share: the timing and the database made by gendb.
#include "DeployConfig.h"
#include "Globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace timing {

// The median of runs timings in milliseconds, after one warm-up run.
inline double medianMs(int runs, const std::function<void()> &work)
{
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(clock.nsecsElapsed() / 1e6);
        QApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Points the program at the folder gendb made and logs the built-in operator in.
inline void useGeneratedDatabase(const QString &folder)
{
    qputenv("MBRDESK_HOME", folder.toLocal8Bit());
    DeployConfig::reload();
    SetDatabasePath(DeployConfig::programFolder());
    OperatorName = "admin";
    OperatorRights = "111111111111";
}

} // namespace timing
