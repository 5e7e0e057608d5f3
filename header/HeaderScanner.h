// Reading one "*def.inc" header: the window's header prompt and the command-line tool hand over
// a path (the tool also a stream), and get back the facts of that file alone (header/Header.h).
#pragma once

#include "header/Header.h"
#include "header/TextFile.h"

#include <cstdio>
#include <string>

namespace quorvane {

// Streams the file through the line rules in one pass and returns its facts, FileName being the
// path's file name part. For regular files only, the file is opened without waiting: one that
// cannot be opened at once (a file under a lease) raises FileError as any other that cannot be
// opened. So does a file of the wrong kind, one that fails half-way, and one that is no device
// header: a file with a zero byte (the message gives its line), without a ".DEVICE" line, or
// whose ".DEVICE" line names no device. A failed read gives no facts at all.
THeader ReadHeaderFile(const std::string& path, TFileKinds kinds = TFileKinds::RegularOnly);

// The record of a failed read of `path`: the file name alone, so that the frame includes the
// file that the user picked, and nothing of an earlier file.
THeader FailedReadOf(const std::string& path);

// The same of an open stream (standard input), with `fileName` as the record's file name and
// `name` naming it in a FileError.
THeader ReadHeaderStream(std::FILE* stream, const std::string& name, const std::string& fileName);

} // namespace quorvane
