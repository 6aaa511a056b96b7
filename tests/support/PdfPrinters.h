#pragma once

#include "Printers.h"

#include <QStringList>
#include <QTemporaryDir>

// A printer collection for tests: the named printers print each job into a
// PDF file of its own in a temporary folder. Installed while it lives.
class PdfPrinters : public PrinterCollection {
public:
    explicit PdfPrinters(QStringList names, QString defaultName = {});
    ~PdfPrinters() override;

    QStringList names() const override { return names_; }
    QString defaultName() const override { return default_; }
    bool print(const QString &name, const PaintJob &paint) override;

    // The PDF files of the jobs, oldest first.
    QStringList jobs() const { return jobs_; }
    QStringList jobPrinters() const { return jobPrinters_; }

private:
    QStringList names_;
    QString default_;
    QTemporaryDir dir_;
    QStringList jobs_;
    QStringList jobPrinters_;
};
