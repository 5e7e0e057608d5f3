// The ways a file of a run reaches its place on Linux; FileWriterPosix.cpp chooses the way for
// each target. Each raises FileError naming `path`, the name that the user gave.
#pragma once

#include "fileio/StagedFile.h"

#include <sys/stat.h>

namespace quorvane {

// A descriptor (`owned` for one opened here, a device's or a FIFO's), written when its turn comes.
std::unique_ptr<TStagedFile> StageStream(int fd, bool owned, const std::string& path,
                                         std::string_view bytes);

// A new file, written under a temporary name beside `target`, which it takes only where no file
// has come there meanwhile.
std::unique_ptr<TStagedFile> StageNewFile(const std::string& target, const std::string& path,
                                          std::string_view bytes);

// A completely written new file that takes the old one's place in one step, the old one kept
// under a second name until the run is done. Nothing where the new file cannot take the old
// one's mode, owner and group.
std::unique_ptr<TStagedFile> StageReplacement(const std::string& target, const std::string& path,
                                              const struct stat& old, std::string_view bytes);

// The old file itself, opened for writing and its room taken; its old bytes are read first so
// that they can be written back.
std::unique_ptr<TStagedFile> StageOverwrite(const std::string& target, const std::string& path,
                                            const struct stat& old, std::string_view bytes);

} // namespace quorvane
