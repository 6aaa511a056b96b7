#pragma once

#include <QtGlobal>

// The module object of the control library: the reader handle that every
// control of the process shares, and the counts that keep the library loaded.
class CTarnwickICRWApp
{
public:
    static CTarnwickICRWApp &instance();

    // 0 when no reader is open.
    int readerHandle() const { return readerHandle_; }
    // Opens the reader and makes its handle the module's, replacing the one other controls used.
    void openReader(qint16 port, qint32 baud);
    // Closes the module's handle once and forgets it.
    void closeReader();

    void objectCreated() { ++objects_; }
    void objectDestroyed() { --objects_; }
    void lock(bool locked) { locks_ += locked ? 1 : -1; }
    bool canUnload() const { return objects_ == 0 && locks_ == 0; }

private:
    int readerHandle_ = 0;
    int objects_ = 0;
    int locks_ = 0;
};
