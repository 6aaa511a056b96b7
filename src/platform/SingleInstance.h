#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Holds the program folder's lock while this copy runs.
class SingleInstance {
public:
    enum class Refusal { None, RunningCopy, OtherHost, Failed };

    SingleInstance();
    ~SingleInstance();
    // False when the lock could not be taken; refusal() says why. A lock left
    // by a copy of this host that no longer runs is removed.
    bool acquire(const QString &folder);
    Refusal refusal() const { return refusal_; }
    // For OtherHost and Failed: what stands in the way, in words.
    QString why() const { return why_; }
    // Removes a lock left under another host name and takes it.
    bool takeOverOtherHostLock();

private:
    std::unique_ptr<QLockFile> lock_;
    QString path_;
    Refusal refusal_ = Refusal::None;
    QString why_;
};
