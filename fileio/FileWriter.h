// The one file writer of both programs: quorvane-cli's -o and the window's "Write To File" hand
// it the path the user gave and the bytes of the frame, with the files that the frame includes
// where it has them, to write as one (WriteFiles). Its promises for each file, on every platform:
// - a new file is created with the system's usual permissions;
// - an existing regular file is replaced by a completely written new one (a temporary file in
//   its folder, put in its place in one step) where the replace keeps everything a user may
//   rely on; otherwise it is overwritten in place (emptied, written, flushed), so that its
//   other names, its owner and its permissions stay;
// - a file that the user may not write is refused and left as it is;
// - a link is followed and stays a link;
// - a device or a pipe is written directly, and one without a reader is an error, never a wait;
// - a target that is one of the files to keep (the header that the frame is made from), by any
//   name or link, is refused before anything is written.
//
// One source file per platform keeps them. On Linux (FileWriterPosix.cpp) a replace keeps the
// file when the folder is writable, the file has one link and no access ACL, and the new file
// takes the old one's mode, owner and group; devices and FIFOs are written directly, and so is a
// descriptor's name (/dev/stdout, /dev/fd/N), through that descriptor; a file to keep is told by
// its device and inode. On Windows
// (FileWriterWindows.cpp) ReplaceFileW carries the old file's attributes and security over to
// the new one, in the folder of the file that a link leads to; a file with more than one name
// is overwritten in place, and so is one whose folder takes no new file or that another program
// holds open without sharing its deletion; consoles and pipes are written directly; a file to
// keep is told by its volume and file index, "/dev/stdin" being the file of standard input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One file of a run: where it goes, and its bytes.
struct TOutputFile {
    std::string Path;
    std::string_view Bytes;
};

// The files of one run, written as a whole or not at all. Each is first made complete beside its
// target (a new file under a temporary name, a replacement beside the old one, the room that an
// overwrite in place needs taken), and only then are they put in place, in the order given: give
// the frame last, so that it never stands without the files that it includes. Any failure before
// that leaves every target as it was. A failure while they are put in place puts the earlier ones
// back; the message then names each that could not be, and where its old bytes are. A stream is
// written when its turn comes and cannot be taken back. Two files of one run may never be one
// file, by name (letter case aside on Windows) or as one file under two names.
void WriteFiles(const std::vector<TOutputFile>& files, const std::vector<std::string>& keep = {});

// One file, as a run of one. Raises FileError naming `path` as given: "Cannot open" where the
// file cannot be opened or created, "Cannot write" for every other failure. A failure part-way
// through an overwrite in place writes the old bytes back, or says that the file is incomplete
// where it cannot. A target that is one of the regular files of `keep`
// raises "Cannot write" with KeptFileReason; a name in `keep` that names no file is no hindrance.
void WriteFile(const std::string& path, std::string_view bytes,
               const std::vector<std::string>& keep = {});

// Whether `path` names a stream rather than a file in a folder: a descriptor's name
// (/dev/stdout, /dev/fd/N), a device, a pipe or a socket; on Windows a device name such as NUL
// or CON. Nothing is written beside a stream, since it has no folder of its own.
bool IsStreamTarget(const std::string& path);

// Whether two paths name one file: the same name (letter case aside on Windows), or one file
// that exists under both.
bool IsSameFile(const std::string& a, const std::string& b);

// Why a write onto a file to keep is refused.
inline constexpr const char* KeptFileReason = "it is the header that the frame is made from";

} // namespace quorvane
