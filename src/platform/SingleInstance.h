#pragma once

#include <QString>

// Holds the program folder's lock while this copy runs: an exclusive lock of
// the system on mbrdesk.lock, which ends with the process however it ends, so
// no file left behind ever counts as a running copy. The file also names the
// process and host that hold it.
class SingleInstance {
public:
    enum class Refusal { None, RunningCopy, OtherHost, Failed };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // False when the lock could not be taken; refusal() says why. A lock that
    // no process holds is taken over, unless it names another host.
    bool acquire(const QString &folder);
    Refusal refusal() const { return refusal_; }
    // For OtherHost and Failed: what stands in the way, in words.
    QString why() const { return why_; }
    // Takes over a lock left under another host name.
    bool takeOverOtherHostLock();

private:
    bool writeOwnName();
    bool fail();

    int fd_ = -1;
    bool named_ = false;  // the file names this copy
    QString path_;
    Refusal refusal_ = Refusal::None;
    QString why_;
};
