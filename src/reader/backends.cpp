#include "ReaderBackend.h"
#include "pcscdevice.h"
#include "readerconfig.h"
#include "readerdevice.h"
#include "simdevice.h"

#include <map>

std::shared_ptr<ReaderDevice> openConfiguredDevice(qint16 port, qint32)
{
    const ReaderConfig config = readReaderConfig();
    const auto backend = ReaderBackend::named(config.backend);
    if (backend == ReaderBackend::Sim) {
        // One simulated reader per state file, shared by every handle opened on it.
        static std::map<QString, std::shared_ptr<SimDevice>> readers;
        auto &reader = readers[config.simStatePath];
        if (!reader)
            reader = std::make_shared<SimDevice>(config.simStatePath);
        return reader;
    }
    if (backend == ReaderBackend::Pcsc)
        return PcscDevice::open(config.pcscReader, port);
    return nullptr;
}
