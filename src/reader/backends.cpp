#include "pcscdevice.h"
#include "readerconfig.h"
#include "readerdevice.h"
#include "simdevice.h"

#include <map>

std::shared_ptr<ReaderDevice> openConfiguredDevice(qint16 port, qint32)
{
    const ReaderConfig config = readReaderConfig();
    if (config.backend == QLatin1String("sim")) {
        // One simulated reader per state file, shared by every handle opened on it.
        static std::map<QString, std::shared_ptr<SimDevice>> readers;
        auto &reader = readers[config.simStatePath];
        if (!reader)
            reader = std::make_shared<SimDevice>(config.simStatePath);
        return reader;
    }
    if (config.backend == QLatin1String("pcsc"))
        return PcscDevice::open(config.pcscReader, port);
    return nullptr;
}
