#pragma once

#include <QtGlobal>

// The sector a card operation addresses: the low byte of the Sector property.
constexpr quint8 sectorNumber(qint16 sector)
{
    return quint8(sector & 0xFF);
}

// The sector's first block, computed in 8 bits: sector 2 gives block 8.
constexpr quint8 firstBlockOfSector(qint16 sector)
{
    return quint8(sectorNumber(sector) * 4);
}
