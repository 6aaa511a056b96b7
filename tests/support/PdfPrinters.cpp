/*
 * Registers itself through SetPrinters() for its lifetime and paints each job for a known name
 * into a PDF, keeping file and printer name at the same index.
 */
#include "PdfPrinters.h"

#include <QPrinter>

PdfPrinters::PdfPrinters(QStringList names, QString defaultName)
    : names_(std::move(names)), default_(std::move(defaultName))
{
    SetPrinters(this);
}

PdfPrinters::~PdfPrinters()
{
    SetPrinters(nullptr);
}

bool PdfPrinters::print(const QString &name, const PaintJob &paint)
{
    if (!names_.contains(name)) return false;
    // Numbered from the finished jobs: the first is job1.pdf.
    const QString file = dir_.filePath(QStringLiteral("job%1.pdf").arg(jobs_.size() + 1));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    paint(printer);
    jobs_ << file;
    jobPrinters_ << name;
    return true;
}
