// The hot keys grabbed from a real X server (an Xvfb the test starts and
// stops itself): a key pressed while no window of the program has the focus
// reaches it, a key another program holds is left to the key filter, and the
// keys are given back when the owner goes.
#include "HotKeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An Xvfb on a display number of its own: the low numbers are left to the
// desktop and to other servers started meanwhile.
class Xvfb {
public:
    bool start(const QString &program)
    {
        for (int n = 150 + getpid() % 100, tries = 0; tries < 20; ++n, ++tries)
            if (startOn(program, n)) return true;
        return false;
    }
    ~Xvfb() { stop(); }
    QByteArray display() const { return display_; }

private:
    // Xvfb writes its display number once it takes connections; it ends
    // without writing when the number is in use.
    bool startOn(const QString &program, int number)
    {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with the test, even when the test crashes.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const QByteArray display = ":" + QByteArray::number(number);
            const QByteArray fd = QByteArray::number(fds[1]);
            const QByteArray exe = program.toLocal8Bit();
            execl(exe.constData(), exe.constData(), display.constData(), "-displayfd", fd.constData(), "-screen", "0",
                  "640x480x24", "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The number and its line break come in separate writes; the server
        // ends when the second finds the pipe closed.
        QByteArray written;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') written += c;
        close(fds[0]);
        if (c != '\n' || written.isEmpty()) {
            stop();
            return false;
        }
        display_ = ":" + written;
        return true;
    }
    void stop()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    QByteArray display_;
};

// Another program on the same X server.
struct OtherClient {
    Display *dpy = XOpenDisplay(nullptr);
    ~OtherClient()
    {
        if (dpy) XCloseDisplay(dpy);
    }
    unsigned code(KeySym sym) const { return XKeysymToKeycode(dpy, sym); }
    void press(KeySym sym)
    {
        XTestFakeKeyEvent(dpy, code(sym), True, CurrentTime);
        XTestFakeKeyEvent(dpy, code(sym), False, CurrentTime);
        XFlush(dpy);
    }
    // True when the grab was granted.
    bool grab(KeySym sym)
    {
        failed = false;
        auto previous = XSetErrorHandler([](Display *, XErrorEvent *) {
            failed = true;
            return 0;
        });
        XGrabKey(dpy, int(code(sym)), 0, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync);
        XSync(dpy, False);
        XSetErrorHandler(previous);
        return !failed;
    }
    void ungrab(KeySym sym)
    {
        XUngrabKey(dpy, int(code(sym)), 0, DefaultRootWindow(dpy));
        XSync(dpy, False);
    }
    static inline bool failed = false;
};

} // namespace

class TstHotKeysX11 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysThroughTheXServer()
    {
        OtherClient other;
        QVERIFY(other.dpy);
        QVERIFY(other.grab(XK_F5));  // held by another program before ours starts
        QList<int> pressed;
        {
            HotKeys keys({{1, Qt::Key_F4, XK_F4}, {2, Qt::Key_F5, XK_F5}}, [&](int id) { pressed << id; });
            QCOMPARE(keys.grabbedIds(), QSet<int>{1});
            // No window of this program exists, so none has the focus.
            other.press(XK_F4);
            QTRY_COMPARE(pressed, QList<int>{1});
            // While grabbed, another program cannot take the key.
            QVERIFY(!other.grab(XK_F4));
        }
        // Given back when the owner goes.
        QVERIFY(other.grab(XK_F4));
        other.ungrab(XK_F4);
        other.ungrab(XK_F5);
    }
};

// The exit code ctest reports as a skipped test.
const int kSkipped = 77;

int main(int argc, char *argv[])
{
    const QString program = QStandardPaths::findExecutable("Xvfb");
    if (program.isEmpty()) {
        std::printf("SKIP: Xvfb is not installed, so the X11 key grabs cannot be tried\n");
        return kSkipped;
    }
    Xvfb server;
    if (!server.start(program)) {
        std::printf("FAIL: Xvfb did not start (display %s)\n", server.display().constData());
        return 1;
    }
    qputenv("DISPLAY", server.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TstHotKeysX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hotkeys_x11.moc"
