// The ways a file of a run reaches its place on Windows; FileWriterWindows.cpp chooses the way
// for each target. Each raises FileError naming `path`, the name that the user gave.
#pragma once

#include "fileio/StagedFile.h"
#include "fileio/WindowsFiles.h"

namespace quorvane {

// A console or a pipe, already open, written when its turn comes.
std::unique_ptr<TStagedFile> StageStream(HANDLE handle, const std::string& path,
                                         std::string_view bytes);

// A new file, written under a temporary name beside `name`, which it takes only where no file
// has come there meanwhile.
std::unique_ptr<TStagedFile> StageNewFile(const std::wstring& name, const std::string& path,
                                          std::string_view bytes);

// A completely written new file that takes the place of `target` (the file's final name, its
// links followed), the old one kept under a second name until the run is done. Nothing where
// no file can be made in the target's folder.
std::unique_ptr<TStagedFile> StageReplacement(const std::wstring& target, const std::string& path,
                                              std::string_view bytes);

// The old file itself, through `file` opened for reading and writing; its old bytes are read
// first so that they can be written back.
std::unique_ptr<TStagedFile> StageOverwrite(HANDLE file, const std::string& path,
                                            std::string_view bytes);

} // namespace quorvane
