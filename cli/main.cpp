// quorvane-cli: the frame from the command line, for scripts and Makefiles.
#include "cli/Run.h"

int main(int argc, char** argv) {
    return quorvane::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
}
