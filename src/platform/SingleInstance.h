#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Holds the program folder's lock while this copy runs.
class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    // False when another running copy holds the lock.
    bool acquire(const QString &folder);

private:
    std::unique_ptr<QLockFile> lock_;
};
