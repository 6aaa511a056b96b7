#pragma once

// What the benchmarks share: the timing and the database made by gendb.
#include "DeployConfig.h"
#include "Globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sqlcipher/sqlite3.h>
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

// A statement and its values, as a window runs it.
struct Statement {
    QString sql;
    QVariantList params;
};

// The floor of a window's work: its statements stepped raw, every column read
// as text and nothing built, with DbConn opened and closed around them.
inline void stepRaw(const QList<Statement> &statements)
{
    OpenDb();
    qint64 bytes = 0;
    for (const Statement &s : statements) {
        sqlite3_stmt *stmt = DbConn.prepare(s.sql);
        for (int i = 0; i < s.params.size(); ++i) bindValue(stmt, i + 1, s.params.at(i));
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c) {
                sqlite3_column_text(stmt, c);
                bytes += sqlite3_column_bytes(stmt, c);
            }
        DbConn.release(stmt);
    }
    CloseDb();
    // Keeps the reads from being optimised away.
    if (bytes < 0) std::abort();
}

// A line of a VmRSS-style field of /proc/self/status in MB ("VmRSS", "VmHWM").
inline double statusMb(const QByteArray &field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace timing
