#pragma once

#include <QString>
#include <QVariantList>

// A member query kept to be run again: its text and its parameter values.
struct MemberQuery {
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
};
