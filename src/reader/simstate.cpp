#include "rfsim.h"

#include "readerconfig.h"
#include "simstatefile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace rfsim {

namespace {

constexpr int TrailerKeyBOffset = 10;

int trailerBlock(int sector)
{
    return sector * BlocksPerSector + BlocksPerSector - 1;
}

} // namespace

Card Card::blank(quint32 serial)
{
    Card card;
    card.serial = serial;
    QByteArray manufacturer(RF_BLOCK_SIZE, '\0');
    for (int i = 0; i < 4; ++i)
        manufacturer[i] = char(serial >> (24 - 8 * i));
    manufacturer[4] = char(manufacturer[0] ^ manufacturer[1] ^ manufacturer[2] ^ manufacturer[3]);
    manufacturer[5] = '\x08';
    manufacturer[6] = '\x04';
    card.setBlock(0, manufacturer);
    // The transport configuration: both keys all ones, key A rules every block.
    const QByteArray transportKey(RF_KEY_SIZE, '\xFF');
    const QByteArray trailer = transportKey + QByteArray::fromHex("FF078069") + transportKey;
    for (int sector = 0; sector < Sectors; ++sector)
        card.setBlock(trailerBlock(sector), trailer);
    return card;
}

QByteArray Card::block(int block) const
{
    return data.mid(block * RF_BLOCK_SIZE, RF_BLOCK_SIZE);
}

void Card::setBlock(int block, const QByteArray &bytes)
{
    data.replace(block * RF_BLOCK_SIZE, RF_BLOCK_SIZE, bytes.left(RF_BLOCK_SIZE).leftJustified(RF_BLOCK_SIZE, '\0'));
}

QByteArray Card::keyA(int sector) const
{
    return block(trailerBlock(sector)).left(RF_KEY_SIZE);
}

void Card::setKeyA(int sector, const QByteArray &key)
{
    data.replace(trailerBlock(sector) * RF_BLOCK_SIZE, RF_KEY_SIZE, key.left(RF_KEY_SIZE));
}

QByteArray Card::keyB(int sector) const
{
    return block(trailerBlock(sector)).mid(TrailerKeyBOffset, RF_KEY_SIZE);
}

QString statePath()
{
    return readReaderConfig().simStatePath;
}

State readStateFile(const QString &path)
{
    State state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return state;
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    state.plugged = json.value(QLatin1String("plugged")).toBool(true);
    state.present = json.value(QLatin1String("present")).toBool(false);
    state.presentation = quint64(json.value(QLatin1String("presentation")).toInteger());
    state.card.serial = json.value(QLatin1String("serial")).toString().toUInt(nullptr, 16);
    const QJsonArray blocks = json.value(QLatin1String("blocks")).toArray();
    for (int block = 0; block < Blocks && block < blocks.size(); ++block)
        state.card.setBlock(block, QByteArray::fromHex(blocks.at(block).toString().toLatin1()));
    return state;
}

bool writeStateFile(const QString &path, const State &state)
{
    QJsonArray blocks;
    for (int block = 0; block < Blocks; ++block)
        blocks.append(QString::fromLatin1(state.card.block(block).toHex().toUpper()));
    const QJsonObject json{
        {QLatin1String("plugged"), state.plugged},
        {QLatin1String("present"), state.present},
        {QLatin1String("presentation"), qint64(state.presentation)},
        {QLatin1String("serial"), QString::number(state.card.serial, 16).toUpper().rightJustified(8, u'0')},
        {QLatin1String("blocks"), blocks},
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(json).toJson());
    return file.commit();
}

State readState()
{
    return readStateFile(statePath());
}

bool writeState(const State &state)
{
    return writeStateFile(statePath(), state);
}

bool placeCard(const Card &card)
{
    State state = readState();
    state.present = true;
    ++state.presentation;
    state.card = card;
    return writeState(state);
}

bool removeCard()
{
    State state = readState();
    state.present = false;
    return writeState(state);
}

bool setPlugged(bool plugged)
{
    State state = readState();
    state.plugged = plugged;
    return writeState(state);
}

} // namespace rfsim
