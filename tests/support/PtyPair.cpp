/*
 * Opens a pseudo-terminal pair, keeping the master for readAll() and holding the device side open
 * in raw mode. If preparing the master fails, master_ stays -1.
 */
#include "PtyPair.h"

#include <QElapsedTimer>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return;
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    path_ = QString::fromLocal8Bit(ptsname(master_));
    keepOpen_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Bytes pass unchanged, as on a raw serial line.
    termios raw{};
    if (keepOpen_ >= 0 && tcgetattr(keepOpen_, &raw) == 0) {
        // Otherwise a written "\n" could reach the master as "\r\n".
        cfmakeraw(&raw);
        tcsetattr(keepOpen_, TCSANOW, &raw);
    }
}

PtyPair::~PtyPair()
{
    if (keepOpen_ >= 0) ::close(keepOpen_);
    if (master_ >= 0) ::close(master_);
}

QByteArray PtyPair::readAll(int waitMs)
{
    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The wait is a total: with 200 ms and 150 gone, poll() gets 50. Arriving data does not
        // end it early.
        const int left = waitMs - int(clock.elapsed());
        pollfd p{master_, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, n);
    }
    return data;
}

void PtyPair::stopOutput()
{
    // Acts on the terminal itself, so output through the program's own descriptor stops too.
    tcflow(keepOpen_, TCOOFF);
}
