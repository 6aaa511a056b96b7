/*
 * Runs a card emulator script as a child process and drives it with one-line commands, each
 * answered by one line on its standard output. The constructor checks what the script needs and
 * starts it; if a step fails it returns early with the reason in whyNot_ and readerName_ unset.
 * The card and daemon operations all go through command(), which sends a line and waits for the
 * answer through readLine().
 */
#include "VirtualReader.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int AnswerTimeoutMs = 15000;
const QString VpcdDriver = QStringLiteral("/usr/lib/pcsc/drivers/serial/libifdvpcd.so.0.8");

QString python()
{
    // Debian's own first: the tests need nothing beyond the standard library.
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

VirtualReader::VirtualReader()
{
    const QString interpreter = python();
    if (interpreter.isEmpty()) {
        whyNot_ = QStringLiteral("python3 is not installed");
        return;
    }
    const QStringList sbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
    // The first search covers PATH, the second only the sbin folders, which an ordinary user's
    // PATH often lacks.
    if (QStandardPaths::findExecutable(QStringLiteral("pcscd")).isEmpty()
        && QStandardPaths::findExecutable(QStringLiteral("pcscd"), sbin).isEmpty()) {
        whyNot_ = QStringLiteral("pcscd is not installed (package pcscd)");
        return;
    }
    if (!QFileInfo::exists(VpcdDriver)) {
        whyNot_ = QStringLiteral("the virtual reader driver is not installed (package vsmartcard-vpcd)");
        return;
    }
    const QString socket = dir_.filePath(QStringLiteral("pcscd.comm"));
    // Set in this process before its environment is copied for the child, so PC/SC clients here
    // and the daemon there use the same private socket.
    qputenv("PCSCLITE_CSOCK_NAME", socket.toLocal8Bit());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), env.value(QStringLiteral("PATH")) + u':' + sbin.join(u':'));
    emulator_.setProcessEnvironment(env);
    // Error output goes straight to the test's own, so it cannot be mistaken for an answer line.
    emulator_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    emulator_.start(interpreter, {QStringLiteral(VCARD_SCRIPT), dir_.path()});
    const auto ready = readLine(AnswerTimeoutMs);
    if (!ready || !ready->startsWith(QLatin1String("ready "))) {
        whyNot_ = QStringLiteral("pcscd could not be started: ") + ready.value_or(QStringLiteral("no answer"));
        return;
    }
    // The line reads "ready", the socket path, then the reader name. Cutting off the known prefix,
    // rather than splitting at blanks, keeps names that contain spaces whole.
    const QString prefix = QStringLiteral("ready ") + socket + u' ';
    readerName_ = ready->mid(prefix.size());
}

VirtualReader::~VirtualReader()
{
    // Also covers a constructor that returned before starting the child.
    if (emulator_.state() == QProcess::NotRunning)
        return;
    emulator_.write("quit\n");
    emulator_.closeWriteChannel();
    if (!emulator_.waitForFinished(10000)) {
        emulator_.kill();
        emulator_.waitForFinished();
    }
}

// Gives nothing when the time runs out or the child has ended without a complete line. A partial
// line keeps the loop waiting.
std::optional<QString> VirtualReader::readLine(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!emulator_.canReadLine()) {
        if (deadline.hasExpired() || emulator_.state() == QProcess::NotRunning)
            return std::nullopt;
        emulator_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return QString::fromUtf8(emulator_.readLine()).trimmed();
}

// "ok 0a1b" returns "0a1b" and a bare "ok" returns an empty text, which still counts as success.
// Anything else is logged and returns nothing.
std::optional<QString> VirtualReader::command(const QString &line)
{
    emulator_.write((line + u'\n').toUtf8());
    const auto answer = readLine(AnswerTimeoutMs);
    if (!answer || !(*answer == QLatin1String("ok") || answer->startsWith(QLatin1String("ok ")))) {
        qWarning("card emulator: %s -> %s", qPrintable(line), qPrintable(answer.value_or(QStringLiteral("no answer"))));
        return std::nullopt;
    }
    return answer->mid(3);
}

// The uid is padded to eight hex digits, so 0xabc is sent as 00000abc.
bool VirtualReader::insert(quint32 uid, const QByteArray &keyA, int sector, const QByteArray &block)
{
    return command(QStringLiteral("insert %1 %2 %3 %4")
                       .arg(QString::number(uid, 16).rightJustified(8, u'0'), QString::fromLatin1(keyA.toHex()))
                       .arg(sector)
                       .arg(QString::fromLatin1(block.toHex())))
        .has_value();
}

bool VirtualReader::insertAgain()
{
    return command(QStringLiteral("insert")).has_value();
}

bool VirtualReader::remove()
{
    return command(QStringLiteral("remove")).has_value();
}

// A failed command yields an empty array.
QByteArray VirtualReader::block(int n)
{
    return QByteArray::fromHex(command(QStringLiteral("block %1").arg(n)).value_or(QString()).toLatin1());
}

bool VirtualReader::stopDaemon()
{
    return command(QStringLiteral("stop")).has_value();
}

bool VirtualReader::startDaemon()
{
    return command(QStringLiteral("start")).has_value();
}
