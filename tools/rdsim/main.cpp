// Drives the simulated card reader from outside the program:
//   rdsim place NUMBER [--key KEY] [--serial SERIAL]
//   rdsim remove | unplug | plug | status

#include "ToolHelp.h"
#include "rfsim.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Changes or shows the simulated reader's state, one command per run, through the state file that
// rfsim keeps. main picks the command, place builds a whole card before handing it over, and the
// remaining commands make a single rfsim call. The exit code is 0 on success, 1 when the state
// could not be written and 2 for a wrong command line.
constexpr int NumberSector = 2;
constexpr int NumberBlock = NumberSector * rfsim::BlocksPerSector;

QTextStream &out()
{
    // Created on first use. A newline does not flush a QTextStream, so the text may only appear
    // when the stream is destroyed at normal exit.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int cannotWrite()
{
    err() << "cannot write " << rfsim::statePath() << '\n';
    return 1;
}

const char Usage[] = "usage: rdsim place NUMBER [--key KEY] [--serial SERIAL]\n"
                     "       rdsim remove | unplug | plug | status\n"
                     "NUMBER: up to 32 hex digits, written to block 8; KEY: key A of sector 2, 12 hex digits;\n"
                     "SERIAL: 8 hex digits, by default the last 8 digits of NUMBER\n";

int usage()
{
    err() << Usage;
    return 2;
}

bool isHex(const QString &text, int minLength, int maxLength)
{
    // The pattern also matches empty text; minLength is what rejects it.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return text.size() >= minLength && text.size() <= maxLength && hex.match(text).hasMatch();
}

int place(const QStringList &args)
{
    if (args.isEmpty() || !isHex(args.first(), 1, 32))
        return usage();
    // Padding fills the block's 16 bytes. 5A17C0DE0001 gets 20 leading zeros, and its default
    // serial is C0DE0001.
    const QString number = args.first().rightJustified(32, u'0');
    QString key;
    QString serial = number.right(8);
    // Options are read in pairs, and the last one wins when repeated. An unknown name or a badly
    // formed value ends here, before any state is written.
    for (int i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return usage();
        if (args[i] == QLatin1String("--key") && isHex(args[i + 1], 12, 12))
            key = args[i + 1];
        else if (args[i] == QLatin1String("--serial") && isHex(args[i + 1], 8, 8))
            serial = args[i + 1];
        else
            return usage();
    }
    // Eight hex digits fit 32 bits, so the conversion cannot overflow.
    rfsim::Card card = rfsim::Card::blank(serial.toUInt(nullptr, 16));
    card.setBlock(NumberBlock, QByteArray::fromHex(number.toLatin1()));
    // Without --key the blank card's own key stays in place.
    if (!key.isEmpty())
        card.setKeyA(NumberSector, QByteArray::fromHex(key.toLatin1()));
    return rfsim::placeCard(card) ? 0 : cannotWrite();
}

int status()
{
    const rfsim::State state = rfsim::readState();
    out() << "state file: " << rfsim::statePath() << '\n'
          << "reader: " << (state.plugged ? "plugged in" : "unplugged") << '\n'
          << "presentations: " << state.presentation << '\n';
    if (state.present)
        out() << "card: serial " << QString::number(state.card.serial, 16).toUpper().rightJustified(8, u'0')
              << ", block " << NumberBlock << ' ' << state.card.block(NumberBlock).toHex().toUpper() << '\n';
    else
        out() << "card: none\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (ToolHelp::printedOnRequest(argc, argv, Usage))
        return 0;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    bool written = false;
    if (command == QLatin1String("place"))
        return place(args);
    // status with extra arguments falls through to the usage message below.
    if (command == QLatin1String("status") && args.isEmpty())
        return status();
    if (!args.isEmpty())
        return usage();
    if (command == QLatin1String("remove"))
        written = rfsim::removeCard();
    else if (command == QLatin1String("unplug"))
        written = rfsim::setPlugged(false);
    else if (command == QLatin1String("plug"))
        written = rfsim::setPlugged(true);
    else
        return usage();
    // Only remove, unplug and plug get here; an unknown command has already returned 2.
    return written ? 0 : cannotWrite();
}
