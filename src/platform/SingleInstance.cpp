#include "SingleInstance.h"

#include <QFile>
#include <QLockFile>
#include <QSysInfo>

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire(const QString &folder)
{
    path_ = folder + "mbrdesk.lock";
    lock_ = std::make_unique<QLockFile>(path_);
    // A live copy holds its lock for as long as it runs: age never makes it stale.
    lock_->setStaleLockTime(0);
    refusal_ = Refusal::None;
    why_.clear();
    if (lock_->tryLock(0)) return true;
    if (lock_->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, app;
        if (lock_->getLockInfo(&pid, &host, &app) && !host.isEmpty() && host != QSysInfo::machineHostName()) {
            refusal_ = Refusal::OtherHost;
            why_ = QStringLiteral("锁文件 %1 是计算机“%2”上的程序（进程 %3）留下的。").arg(path_, host).arg(pid);
        } else {
            refusal_ = Refusal::RunningCopy;
        }
        return false;
    }
    // The lock library does not say why it could not write the file: trying
    // to create it ourselves does.
    refusal_ = Refusal::Failed;
    QFile probe(path_);
    QString cause = QStringLiteral("原因不明");
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        cause = probe.errorString();
    else
        probe.remove();
    why_ = QStringLiteral("无法创建锁文件 %1：%2").arg(path_, cause);
    return false;
}

bool SingleInstance::takeOverOtherHostLock()
{
    if (refusal_ != Refusal::OtherHost || !QFile::remove(path_)) return false;
    return acquire(path_.chopped(int(QStringLiteral("mbrdesk.lock").size())));
}
