#pragma once

#include <functional>

// Runs database work. An engine failure is shown in the "错误提示" box with the
// engine's description. The shared DbConn and DbRs are closed afterwards either
// way, so the work may leave them open. False when the work failed.
bool RunDbWork(const std::function<void()> &work);
