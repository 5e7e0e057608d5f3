// Writing the text box's bytes to the file the user chose. The new content is written
// completely first and only then replaces the old file, so a write that fails half-way (disk
// full, a file-size limit, a device error) shows its error and leaves the old file as it was.
// An existing file is replaced without a question; it keeps its permissions.
#pragma once

#include <QByteArray>
#include <QString>

namespace quorvane::ui {

// Raises quorvane::FileError naming `path` and the system's reason.
void WriteTextFile(const QString& path, const QByteArray& bytes);

} // namespace quorvane::ui
