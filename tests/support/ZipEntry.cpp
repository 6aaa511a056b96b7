/*
 * Reads one zip entry whole into memory, sizing the buffer from the uncompressed size in the
 * archive's directory.
 */
#include "ZipEntry.h"

#include <QFile>
#include <zip.h>

QByteArray ZipEntry(const QString &path, const char *name)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) == 0) {
        if (zip_file_t *file = zip_fopen(archive, name, 0)) {
            data.resize(qsizetype(st.size));
            zip_fread(file, data.data(), st.size);
            zip_fclose(file);
        }
    }
    // Closes the archive without writing anything, whether or not the entry was found.
    zip_discard(archive);
    return data;
}
