#include "SingleInstance.h"

#include <QLockFile>

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire(const QString &folder)
{
    lock_ = std::make_unique<QLockFile>(folder + "mbrdesk.lock");
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}
