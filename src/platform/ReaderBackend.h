#pragma once

// The card reader behind the reader library, as the key ReaderBackend of
// mbrdesk.ini names it: read by the reader library, checked at start-up.
// Only Qt Core is needed.

#include <QString>
#include <optional>

namespace ReaderBackend {

enum Kind { Sim, Pcsc };

inline constexpr char Key[] = "ReaderBackend";
inline constexpr char Default[] = "sim";
// The names, as the start-up names them when a value is none of them.
inline constexpr char Names[] = "sim、pcsc";

// The backend a value names, letter case and edge blanks ignored; nothing
// for an unknown name.
inline std::optional<Kind> named(const QString &value)
{
    const QString name = value.trimmed();
    if (name.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0) return Sim;
    if (name.compare(QLatin1String("pcsc"), Qt::CaseInsensitive) == 0) return Pcsc;
    return std::nullopt;
}

} // namespace ReaderBackend
