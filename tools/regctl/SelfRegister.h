#pragma once

#include <QString>

// Runs the registration entry of a self-registering component library, as
// regctl does; false with *error set when the library cannot be loaded, does
// not register itself, or its entry fails.
bool RunSelfRegistration(const QString &library, bool unregister, QString *error);
