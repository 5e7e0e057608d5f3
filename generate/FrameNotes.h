// The notes beside a frame: what the user should know about it that the frame itself does not
// say. About its vector table: when the type table and the device's source disagree on the
// count, with the table's frame, and when the source names no vectors to take. About the output
// pins: a port or a pin asked for that the device lacks. About the register: one that ldi does
// not take. About a header from standard input: the file name that the frame includes, where the
// type table gives none. The command-line tool writes them on standard error, the window shows
// them; they change neither the frame nor the tool's exit status. The notes say the facts; where
// a program has a means of taking the other vector table, it names that means (TNoteWords).
#pragma once

#include "device/Device.h"
#include "generate/Settings.h"

#include <string>
#include <vector>

namespace quorvane {

// Each note is one line, without the tool's name or a line end.
using TNotes = std::vector<std::string>;

// How a program names its means of taking the type table's vectors, or the header's, as the
// user would ask for them ("--vectors table"); empty where the program has none, and the note
// says the facts alone.
struct TNoteWords {
    std::string TableVectors;
    std::string HeaderVectors;
};

// The notes for the frame of `device` and `options`, in the order the tool writes them: the
// vector table's, the output pins', the register's.
TNotes FrameNotes(const TDevice& device, const TFrameOptions& options,
                  const TNoteWords& words = {});

// Its parts.
std::vector<std::string> VectorNotes(const TDevice& device, const TFrameOptions& options,
                                     const TNoteWords& words = {});
std::vector<std::string> PinNotes(const TDevice& device, const TOutputPins& pins);
std::vector<std::string> RegisterNotes(const TFrameOptions& options);
// For a header read from standard input, or from `source`, another name with no file name of
// its own (a pipe), whose file name the frame can only guess: the note that comes before the
// others.
std::vector<std::string> StandardInputNotes(const TDevice& device,
                                            const std::string& source = "standard input");

} // namespace quorvane
