/*
 * Prints through Qt's printer classes unless another collection has been installed.
 */
#include "Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class SystemPrinters : public PrinterCollection {
public:
    QStringList names() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultName() const override { return QPrinterInfo::defaultPrinterName(); }

    bool print(const QString &name, const PaintJob &paint) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        // The queue may have vanished since its name was stored or listed.
        if (info.isNull()) return false;
        QPrinter printer(info, QPrinter::HighResolution);
        if (!printer.isValid()) return false;
        paint(printer);
        // The state is read after painting, so a job that failed or was aborted on the way is
        // reported as not printed.
        return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
    }
};

PrinterCollection *&installed()
{
    static PrinterCollection *collection = nullptr;
    return collection;
}

} // namespace

PrinterCollection &Printers()
{
    static SystemPrinters system;
    // An installed collection must outlive its use here, since only its pointer is kept.
    return installed() ? *installed() : system;
}

void SetPrinters(PrinterCollection *collection)
{
    installed() = collection;
}
