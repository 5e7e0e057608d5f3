// Reading a text file or stream in blocks, for the scanner and for the header's definitions in
// GNU form alike: the file is opened as the window or the tool may open it, its blocks go to a
// feeder until the feeder has had enough or the text ends, and every failure raises FileError
// naming the file.
#pragma once

#include "fileio/InputFile.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace quorvane {

class TTextFeeder {
public:
    // The next block; false once the feeder needs no more.
    virtual bool Feed(std::string_view block) = 0;
    // The text has ended.
    virtual void Finish() = 0;

protected:
    ~TTextFeeder() = default;
};

// For regular files only, the file is opened without waiting: one that cannot be opened at once
// (a file under a lease) raises FileError as any other that cannot be opened. So does a file of
// the wrong kind, and one that fails half-way.
void ReadTextFile(const std::string& path, TFileKinds kinds, TTextFeeder& feeder);

// The same of an open stream, with `name` naming it in a FileError.
void ReadTextStream(std::FILE* stream, const std::string& name, TTextFeeder& feeder);

} // namespace quorvane
