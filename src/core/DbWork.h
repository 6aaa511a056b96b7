#pragma once

#include <functional>

class QString;

// Runs database work. An engine failure is shown in the "错误提示" box with the
// engine's description. The shared DbConn and DbRs are closed afterwards either
// way, so the work may leave them open. False when the work failed.
bool RunDbWork(const std::function<void()> &work);

// Runs a step that follows the commit of a posting: the receipt, the notice,
// the level upgrade, the refresh of the desk or of the member list. A failure
// in it, thrown or shown by the step itself, is shown as a warning that says
// the posting is done ("消费已成功") and which step failed ("刷新会员信息"), so
// that nobody posts it a second time.
void RunAfterPosting(const QString &done, const QString &step, const std::function<void()> &work);
