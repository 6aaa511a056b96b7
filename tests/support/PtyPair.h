#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal standing in for a serial port: the program writes to the
// device path, the test reads what arrived from the other end.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    bool isOpen() const { return master_ >= 0; }
    // The device the program opens, e.g. /dev/pts/3.
    QString devicePath() const { return path_; }
    // Stops the device's output, as a port whose flow control holds it back.
    void stopOutput();
    // Everything that arrived within the wait.
    QByteArray readAll(int waitMs = 200);

private:
    int master_ = -1;
    int keepOpen_ = -1;  // the device stays open so that it never hangs up
    QString path_;
};
