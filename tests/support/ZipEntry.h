#pragma once

#include <QByteArray>
#include <QString>

// One entry of a zip file (a part of a workbook); empty when it is missing.
QByteArray ZipEntry(const QString &path, const char *name);
