#include "SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray kProgram = "mbrdesk";

struct LockOwner {
    qint64 pid = 0;
    QString host;
};

// "pid\nmbrdesk\nhost\n" as a copy writes it; a file cut short or garbled names nobody.
LockOwner ownerNamedIn(int fd)
{
    char buffer[1024];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    const QList<QByteArray> lines = QByteArray(buffer, n).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (lines.size() < 4 || !isNumber || pid <= 0 || lines[1] != kProgram || lines[2].isEmpty()) return {};
    return {pid, QString::fromUtf8(lines[2])};
}

} // namespace

SingleInstance::~SingleInstance()
{
    if (fd_ < 0) return;
    // Emptied, so that a start on another host (a folder carried or shared)
    // is not asked about a copy that ended here; never removed, since a start
    // that opened the file just before its removal would lock a file that no
    // later start sees. A file left as it was names a copy of this host that
    // has ended, which counts for nothing here.
    if (named_) {
        [[maybe_unused]] const int emptied = ::ftruncate(fd_, 0);
    }
    ::close(fd_);
}

bool SingleInstance::acquire(const QString &folder)
{
    path_ = folder + "mbrdesk.lock";
    refusal_ = Refusal::None;
    why_.clear();
    // Not inherited by programs this copy starts: the lock ends with this process.
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return fail();
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) return fail();
        ::close(fd_);
        fd_ = -1;
        refusal_ = Refusal::RunningCopy;
        return false;
    }
    // No process holds it. A copy on another host that shares the folder may
    // hold it where this host cannot see: only the operator can tell.
    const LockOwner owner = ownerNamedIn(fd_);
    if (!owner.host.isEmpty() && owner.host != QSysInfo::machineHostName()) {
        refusal_ = Refusal::OtherHost;
        why_ = QStringLiteral("锁文件 %1 是计算机“%2”上的程序（进程 %3）留下的。").arg(path_, owner.host).arg(owner.pid);
        return false;
    }
    return writeOwnName();
}

bool SingleInstance::takeOverOtherHostLock()
{
    if (refusal_ != Refusal::OtherHost) return false;
    refusal_ = Refusal::None;
    why_.clear();
    return writeOwnName();
}

bool SingleInstance::writeOwnName()
{
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' + kProgram + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n';
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = ::pwrite(fd_, text.constData() + done, size_t(text.size() - done), done);
        if (n <= 0) return fail();
        done += n;
    }
    if (::ftruncate(fd_, text.size()) != 0) return fail();
    named_ = true;
    return true;
}

// Why the lock could not be taken, in the system's own words; a full disk is
// named first, since that is the one cause an operator can mend at once.
bool SingleInstance::fail()
{
    const QString system = QString::fromLocal8Bit(std::strerror(errno));
    why_ = QStringLiteral("无法创建锁文件 %1：%2")
               .arg(path_, errno == ENOSPC ? QStringLiteral("磁盘已满（%1）").arg(system) : system);
    refusal_ = Refusal::Failed;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return false;
}
