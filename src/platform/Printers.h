#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

// The printers of the system, by their queue names. A job is one call of a
// paint routine on a QPrinter set up for the chosen printer; the routine sets
// the page layout and paints every page of the job.
class PrinterCollection {
public:
    using PaintJob = std::function<void(QPrinter &printer)>;

    virtual ~PrinterCollection() = default;
    virtual QStringList names() const = 0;
    // "" when the system has no default printer.
    virtual QString defaultName() const = 0;
    // Runs one print job on the named printer; false when it could not be printed.
    virtual bool print(const QString &name, const PaintJob &paint) = 0;
};

// The collection in use: the system's printers unless a test installed its own.
PrinterCollection &Printers();
// Installs a collection (not owned); nullptr restores the system's printers.
void SetPrinters(PrinterCollection *collection);
