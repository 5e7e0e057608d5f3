// The one file writer of both programs: quorvane-cli's -o and the window's "Write To File" hand
// it the path the user gave and the bytes of the frame.
//
// A new file is created with the usual mode (0666 less the umask). An existing regular file is
// replaced by a completely written new one (a temporary file in its folder, renamed over it)
// when a replace keeps everything a user may rely on: the folder is writable, the file has one
// link and no access ACL, and the new file takes the old one's mode, owner and group. Otherwise
// it is overwritten in place (emptied, written, synced), so that its links, owner, group, mode
// and ACL stay. A file that the user may not write is refused and left as it is. A symbolic link
// is followed and stays a link. Devices and FIFOs are written directly; a FIFO without a reader
// is an error, never a wait.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Raises FileError naming `path` as given: "Cannot open" where the file cannot be opened or
// created, "Cannot write" for every other failure. A failure part-way through an overwrite in
// place says that the file is incomplete.
void WriteFile(const std::string& path, std::string_view bytes);

} // namespace quorvane
