#pragma once

#include <functional>

// Runs database work on the shared objects and closes them afterwards; a
// failure is shown with its description. False when it failed.
bool RunDbWork(const std::function<void()> &work);
