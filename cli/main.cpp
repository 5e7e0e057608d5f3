// quorvane-cli: the frame from the command line, for scripts and Makefiles.
#include "cli/Run.h"

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // The bytes as they are: the frame's CR LF stays CR LF, a header's CR and ^Z stay in its
    // text, and a message ends in LF as on Linux, where text mode would add a CR before each LF.
    for (std::FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
#endif
    return quorvane::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
}
