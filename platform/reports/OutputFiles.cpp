/*
 * Stages the output files and page folders of one run so that commit puts them in place together.
 * file() decides per path how it will be written: standard output and existing non-regular files
 * go to a memory buffer, anything else to a temporary file beside the target. folder() hands out a
 * temporary folder beside the target folder. commit() works in phases: it checks and prepares
 * every temporary file, then writes to standard output and in place, then renames the files, then
 * moves the folders or their pages.
 */
#include "platform/reports/OutputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/reports/ReportError.h"

namespace rpt {

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void cannotWrite(const QString& path, const QString& why) {
    throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, why));
}

// The permissions a new file gets from this process: 0666 (0777 for a folder) less the umask.
mode_t newFileMode(mode_t full) {
    // umask can only be read by setting it, so it is set back at once. With umask 022, 0666 & ~022
    // gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return full & ~mask;
}

// Writes all of data to fd; false with errno set when the device refuses.
bool writeAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        // write may take only part of the buffer, so the loop continues from where it stopped. An
        // interrupted call is retried, and a write of 0 bytes is reported as EIO so that the
        // caller still has an errno to print.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

// existing holds the path's stat only when exists is true; its mode and owner are copied onto the
// replacement. temporary() applies only to a Regular file and written() only to the other kinds,
// matching the device that file() made.
struct StagedOutputs::File {
    enum class Kind { Regular, InPlace, StandardOutput };
    Kind kind = Kind::Regular;
    QString target;
    std::unique_ptr<QIODevice> device;  // QTemporaryFile for a regular target, else QBuffer
    struct stat existing {};
    bool exists = false;

    QTemporaryFile& temporary() { return static_cast<QTemporaryFile&>(*device); }
    QByteArray written() { return static_cast<QBuffer&>(*device).data(); }
};

struct StagedOutputs::Folder {
    QString target;
    // Selects which files already in an existing target folder are removed before the new pages
    // move in.
    QRegularExpression pages;
    std::unique_ptr<QTemporaryDir> temporary;
};

StagedOutputs::StagedOutputs() = default;
StagedOutputs::~StagedOutputs() = default;  // QTemporaryFile and QTemporaryDir remove themselves

QIODevice& StagedOutputs::file(const QString& path) {
    auto f = std::make_unique<File>();
    f->target = path;
    if (path == QLatin1String("-")) {
        f->kind = File::Kind::StandardOutput;
    } else if (::stat(QFile::encodeName(path).constData(), &f->existing) == 0) {
        f->exists = true;
        if (S_ISDIR(f->existing.st_mode)) cannotWrite(path, QStringLiteral("é uma pasta"));
        // A pipe, socket or device cannot be replaced by a rename, so its data is buffered and
        // written into it at commit.
        if (!S_ISREG(f->existing.st_mode)) f->kind = File::Kind::InPlace;
        // A link to a regular file stays a link: the file it points to is replaced.
        else
            f->target = QFileInfo(path).canonicalFilePath();
    }
    if (f->kind == File::Kind::Regular) {
        const QFileInfo info(f->target);
        if (!info.dir().exists())
            cannotWrite(path, QStringLiteral("a pasta %1 não existe").arg(info.path()));
        // The temporary file sits in the target's own folder, so the final rename stays on one
        // file system and replaces the target in one step.
        auto temporary = std::make_unique<QTemporaryFile>(
            info.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
        if (!temporary->open()) cannotWrite(path, temporary->errorString());
        f->device = std::move(temporary);
    } else {
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::WriteOnly);
        f->device = std::move(buffer);
    }
    files_.push_back(std::move(f));
    // The device is owned by files_ through a unique_ptr, so the reference stays valid as more
    // files are added, until the object is destroyed.
    return *files_.back()->device;
}

QString StagedOutputs::folder(const QString& dir, const QRegularExpression& pages) {
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir())
        throw ReportError(QStringLiteral("Não foi possível criar a pasta %1: já existe um arquivo "
                                         "com este nome.")
                              .arg(dir));
    const QString parent = info.absolutePath();
    // Unlike file(), this creates missing parent folders, and does so before commit.
    if (!QDir().mkpath(parent))
        throw ReportError(QStringLiteral("Não foi possível criar a pasta %1.").arg(parent));
    auto f = std::make_unique<Folder>();
    f->target = info.absoluteFilePath();
    f->pages = pages;
    f->temporary = std::make_unique<QTemporaryDir>(
        QDir(parent).filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    if (!f->temporary->isValid())
        throw ReportError(QStringLiteral("Não foi possível criar a pasta %1: %2")
                              .arg(dir, f->temporary->errorString()));
    folders_.push_back(std::move(f));
    return folders_.back()->temporary->path();
}

void StagedOutputs::commit() {
    // Everything written aside must be complete before anything reaches a target.
    for (auto& f : files_) {
        if (f->kind != File::Kind::Regular) continue;
        QTemporaryFile& t = f->temporary();
        // A writer that ignores a failed write (a full disk) leaves the error on the file.
        if (t.error() != QFileDevice::NoError || !t.flush() || ::fsync(t.handle()) != 0)
            cannotWrite(f->target, t.errorString());
        // The mode is set explicitly instead of being left as the temporary was created: an
        // existing target's permission bits, or what a new file would get under the umask.
        const mode_t mode = f->exists ? (f->existing.st_mode & 07777) : newFileMode(0666);
        if (::fchmod(t.handle(), mode) != 0) cannotWrite(f->target, systemError(errno));
        // Only a privileged run can give the file back to its owner; others own what they write.
        if (f->exists && geteuid() == 0 &&
            ::fchown(t.handle(), f->existing.st_uid, f->existing.st_gid) != 0)
            cannotWrite(f->target, systemError(errno));
    }
    // The writes that cannot be taken back, and that fail when a device is full or a pipe closed.
    for (auto& f : files_) {
        if (f->kind == File::Kind::StandardOutput) {
            const QByteArray data = f->written();
            // A short write or a failed flush, as on a closed pipe, stops the commit before any
            // rename.
            if (std::fwrite(data.constData(), 1, size_t(data.size()), stdout) !=
                    size_t(data.size()) ||
                std::fflush(stdout) != 0)
                cannotWrite(QStringLiteral("(saída padrão)"), systemError(errno));
        } else if (f->kind == File::Kind::InPlace) {
            const int fd =
                ::open(QFile::encodeName(f->target).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) cannotWrite(f->target, systemError(errno));
            const bool written = writeAll(fd, f->written());
            // errno is saved before close, which may change it. A close failure is reported only
            // when the write itself went through; otherwise the write's error is reported.
            const int error = errno;
            if (::close(fd) != 0 && written) cannotWrite(f->target, systemError(errno));
            if (!written) cannotWrite(f->target, systemError(error));
        }
    }
    for (auto& f : files_) {
        if (f->kind != File::Kind::Regular) continue;
        QTemporaryFile& t = f->temporary();
        // Closed before the rename. After the rename the temporary name is gone, so auto-remove is
        // turned off for the file now at the target.
        t.close();
        if (::rename(QFile::encodeName(t.fileName()).constData(),
                     QFile::encodeName(f->target).constData()) != 0)
            cannotWrite(f->target, systemError(errno));
        t.setAutoRemove(false);
    }
    for (auto& f : folders_) {
        const QString temporary = f->temporary->path();
        const QByteArray from = QFile::encodeName(temporary);
        // A target folder that does not exist receives the staged folder whole, renamed after
        // being given the mode a new folder would get under the umask.
        if (!QFileInfo::exists(f->target)) {
            ::chmod(from.constData(), newFileMode(0777));
            if (::rename(from.constData(), QFile::encodeName(f->target).constData()) != 0)
                cannotWrite(f->target, systemError(errno));
            f->temporary->setAutoRemove(false);  // a new folder: it is the target now
            continue;
        }
        QDir target(f->target);
        // Into an existing folder, every file whose name matches pages, hidden ones included, is
        // removed first. Each staged file is then renamed in, replacing any file of the same name.
        // The temporary folder stays under auto-remove and goes with the object.
        for (const QString& name : target.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (f->pages.match(name).hasMatch() && !target.remove(name))
                cannotWrite(target.filePath(name), QStringLiteral("não foi possível substituí-lo"));
        const QDir staged(temporary);
        // Listed without QDir::Hidden, so only the visible files of the staged folder are moved.
        for (const QString& name : staged.entryList(QDir::Files)) {
            if (::rename(QFile::encodeName(staged.filePath(name)).constData(),
                         QFile::encodeName(target.filePath(name)).constData()) != 0)
                cannotWrite(target.filePath(name), systemError(errno));
        }
    }
}

}  // namespace rpt
