#pragma once

// --help and -h anywhere on a tool's command line print its usage on stdout and
// end it cleanly, before any argument is taken as a folder, a library or a number.
#include <cstdio>
#include <cstring>

namespace ToolHelp {

inline bool printedOnRequest(int argc, char **argv, const char *usage)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return true;
        }
    }
    return false;
}

} // namespace ToolHelp
