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
// opened. So does a file of the wrong kind, and one that fails half-way: a failed read gives no
// facts at all.
THeader ReadHeaderFile(const std::string& path, TFileKinds kinds = TFileKinds::RegularOnly);

// The same of an open stream (standard input), with `fileName` as the record's file name and
// `name` naming it in a FileError.
THeader ReadHeaderStream(std::FILE* stream, const std::string& name, const std::string& fileName);

} // namespace quorvane
