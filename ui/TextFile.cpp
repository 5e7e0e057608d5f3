#include "ui/TextFile.h"

#include "fileio/FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace quorvane::ui {

namespace {

std::string Shown(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

[[noreturn]] void Fail(const QString& path, const QFileDevice& file) {
    throw FileError("Cannot write", Shown(path), file.errorString().toLocal8Bit().toStdString());
}

// Unbuffered, and every short write retried: Qt reports a short write through a buffer as
// success, and QSaveFile would then commit a truncated file. The retry of the rest brings the
// system's reason (ENOSPC, EFBIG, EIO) to errorString().
void WriteAll(QFileDevice& file, const QByteArray& bytes, const QString& path) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            Fail(path, file);
        done += written;
    }
}

// A device or a pipe is written in place: replacing it would put a regular file where it was.
void WriteInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        Fail(path, file);
    WriteAll(file, bytes, path);
    file.close();
    if (file.error() != QFileDevice::NoError)
        Fail(path, file);
}

} // namespace

void WriteTextFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path); // follows a symbolic link to what it names
    if (target.exists() && !target.isFile() && !target.isDir()) {
        WriteInPlace(path, bytes);
        return;
    }
    if (target.isFile() && !target.isWritable())
        throw FileError("Cannot write", Shown(path), EACCES);
    QSaveFile file(path);
    // Writing straight into the old file would lose it on a failed write.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(path, file);
    WriteAll(file, bytes, path); // the temporary file goes with `file` on the way out
    if (!file.commit())
        Fail(path, file);
}

} // namespace quorvane::ui
