#include "Drawer.h"

#include "DeployConfig.h"
#include "Globals.h"

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// ESC p 0 60 255: a pulse on drawer pin 2, 120 ms on and 510 ms off.
constexpr unsigned char PulseCommand[] = {0x1B, 0x70, 0x00, 0x3C, 0xFF};

// The counter must not freeze behind a stalled port.
constexpr int WaitLimitMs = 500;

// The port's device, opened for output without creating or truncating
// anything; only character devices. -1 on failure.
int openPort(const QByteArray &device)
{
    const int fd = ::open(device.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const unsigned char *data, size_t size, const QElapsedTimer &clock)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n > 0) {
            data += n;
            size -= size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const int left = WaitLimitMs - int(clock.elapsed());
        if (left <= 0) return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, left) <= 0) return false;
    }
    return true;
}

// Waits a little for a serial port to send what it holds; closing a port with
// output still queued would otherwise wait for it for up to half a minute.
bool drained(int fd, const QElapsedTimer &clock)
{
    for (;;) {
        int queued = 0;
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0) return true;
        if (clock.elapsed() >= WaitLimitMs) return false;
        ::usleep(2000);
    }
}

} // namespace

bool OpenDrawer()
{
    const QString device = DeployConfig::portDevice(DrawerPort);
    if (device.isEmpty()) return false;
    const QByteArray path = device.toLocal8Bit();

    int fd = openPort(path);
    if (fd < 0) return false;
    ::close(fd);

    fd = openPort(path);
    if (fd < 0) return false;
    QElapsedTimer clock;
    clock.start();
    const bool written = writeAll(fd, PulseCommand, sizeof PulseCommand, clock) && drained(fd, clock);
    if (!written) ::tcflush(fd, TCOFLUSH);
    const bool closed = ::close(fd) == 0;
    return written && closed;
}
