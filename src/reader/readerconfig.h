#pragma once

#include <QString>

// The reader keys of mbrdesk.ini in the program folder, read anew at each use.
struct ReaderConfig {
    QString backend;      // ReaderBackend as written, default "sim"
    QString simStatePath; // ReaderSimState, default "<program folder>/reader-sim.json"
    QString pcscReader;   // PcscReader: the PC/SC reader's name, or its start; empty picks by port
};

ReaderConfig readReaderConfig();
