#pragma once

#include <QString>

// Settings rows of table sysinfo, each read or written on a connection of its
// own. A key without a row reads as "" and writing it changes nothing.
QString ReadSetting(const QString &key);
void WriteSetting(const QString &key, const QString &value);
QString ReadSettingByPath(const QString &key);
void WriteSettingByPath(const QString &key, const QString &value);
