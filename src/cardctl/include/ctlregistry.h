#pragma once

// The registry file: which component library serves which class and ProgID.
// It lies at $MBRDESK_REGISTRY, else at registry.ini in the program folder.

#include "ctlabi.h"

#include <optional>

namespace ctl::registry {

QString filePath();

struct TypeLibEntry {
    Guid id;
    QString version;
    QString helpText;
    QString library;
};

struct ClassEntry {
    Guid clsid;
    QString progId;
    QString typeName;
    QString library;
    bool control = false;
    // Only for controls:
    int toolboxBitmap = 0;
    uint32_t miscStatus = 0;
    Guid typeLib;
    QString typeLibVersion;
};

// Each returns false when the registry file cannot be written.
bool writeTypeLib(const TypeLibEntry &entry);
bool removeTypeLib(const Guid &id, const QString &version);
bool writeClass(const ClassEntry &entry);
bool removeClass(const Guid &clsid, const QString &progId);

struct Registration {
    Guid clsid;
    QString library;
};

std::optional<Registration> findProgId(const QString &progId);

} // namespace ctl::registry
