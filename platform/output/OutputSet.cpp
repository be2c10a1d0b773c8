#include "platform/output/OutputSet.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/output/OutputError.h"
#include "platform/output/TemporaryCleanup.h"

namespace pout {
namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// The permissions a new file gets from this process: full less the umask.
mode_t newFileMode(mode_t full) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return full & ~mask;
}

// A hidden name beside path that no other run uses, with the process that made it.
QString besidePath(const QString& path, const char* what) {
    const QFileInfo info(path);
    const QString unique = QString::number(QRandomGenerator::global()->generate64(), 36);
    return info.dir().filePath(QStringLiteral(".%1.%2-%3.%4")
                                   .arg(info.fileName(), QLatin1String(what))
                                   .arg(::getpid())
                                   .arg(unique));
}

// Removes the temporaries for path that a process killed outright (no handler runs on SIGKILL)
// left beside it: those whose process is gone.
void removeStale(const QString& path) {
    const QFileInfo info(path);
    const QDir parent = info.dir();
    const QString prefix = QStringLiteral(".%1.novo-").arg(info.fileName());
    for (const QFileInfo& e :
         parent.entryInfoList({prefix + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
        bool ok = false;
        const pid_t pid =
            pid_t(e.fileName().mid(prefix.size()).section(u'.', 0, 0).toLongLong(&ok));
        if (!ok || pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        if (e.isDir() && !e.isSymLink())
            QDir(e.filePath()).removeRecursively();
        else
            QFile::remove(e.filePath());
    }
}

// Why a file cannot be made at path: its folder is missing or is a file. Empty when it can.
QString folderProblem(const QString& path) {
    const QFileInfo parent(QFileInfo(path).absolutePath());
    if (parent.isDir()) return {};
    if (parent.exists()) return QStringLiteral("%1 não é uma pasta").arg(parent.filePath());
    // The nearest folder above that exists as something else explains better than "missing".
    for (QFileInfo above(parent.absolutePath()); !above.isRoot();
         above = QFileInfo(above.absolutePath())) {
        if (above.exists() && !above.isDir())
            return QStringLiteral("%1 não é uma pasta").arg(above.filePath());
        if (above.isDir()) break;
    }
    return QStringLiteral("a pasta %1 não existe").arg(parent.filePath());
}

// Writes all of data to fd; false with errno set when the device refuses.
bool writeAll(int fd, const char* data, qsizetype size) {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// The bytes a memory file holds.
QByteArray memoryContent(int fd) {
    QByteArray data;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return data;
    data.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pread(fd, data.data() + done, size_t(data.size() - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    data.resize(done);
    return data;
}

void syncPath(const QString& path) {
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Why writing a file failed: the file keeps the system's text, which names a full disk.
QString deviceReason(const QFile& device, const QString& path) {
    const QString text = device.errorString();
    for (int error : {ENOSPC, EDQUOT})
        if (text == QString::fromLocal8Bit(std::strerror(error))) return reasonOf(error, path);
    return text;
}

}  // namespace

struct OutputSet::Staged {
    enum class Kind { File, Through, StandardOutput, Pages, Folder };
    Kind kind = Kind::File;
    QString target;     // as the caller named it, for messages
    QString place;      // the path that is replaced: absolute, a link resolved
    QString temporary;  // the file or folder beside place
    int memory = -1;    // the content of a pass-through target
    std::unique_ptr<QFile> device;
    struct stat existing {};
    bool exists = false;
    QRegularExpression pages;
    int slot = -1;

    // Commit bookkeeping, to undo the renames of a failed commit.
    QString backup;            // the earlier file or page set, set aside
    QStringList earlierPages;  // the pages moved into backup
    QStringList placedPages;   // the new pages moved into place
    bool placed = false;

    ~Staged() {
        device.reset();
        if (memory >= 0) ::close(memory);
        if (!temporary.isEmpty()) {
            if (kind == Kind::Pages || kind == Kind::Folder)
                QDir(temporary).removeRecursively();
            else
                ::unlink(encoded(temporary).constData());
        }
        releaseTemporary(slot);
    }

    // The path a writer writes to.
    QString writtenPath() const {
        return memory >= 0 ? QStringLiteral("/proc/self/fd/%1").arg(memory) : temporary;
    }
};

OutputSet::OutputSet() = default;
OutputSet::~OutputSet() = default;

OutputSet::Staged& OutputSet::stage(const QString& target) {
    auto s = std::make_unique<Staged>();
    s->target = target;
    if (target == QLatin1String("-")) {
        s->kind = Staged::Kind::StandardOutput;
    } else if (::stat(encoded(target).constData(), &s->existing) == 0) {
        s->exists = true;
        if (S_ISDIR(s->existing.st_mode))
            cannotWrite(target, QStringLiteral("%1 é uma pasta").arg(target));
        if (!S_ISREG(s->existing.st_mode)) s->kind = Staged::Kind::Through;
    }
    if (s->kind == Staged::Kind::File) {
        if (const QString problem = folderProblem(target); !problem.isEmpty())
            cannotWrite(target, problem);
        // A link to a file stays a link: the file it points to is replaced.
        s->place = s->exists ? QFileInfo(target).canonicalFilePath()
                             : QFileInfo(target).absoluteFilePath();
        removeStale(s->place);
        s->temporary = besidePath(s->place, "novo");
        const int fd = ::open(encoded(s->temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int error = errno;
            s->temporary.clear();
            cannotWrite(target, reasonOf(error, s->place));
        }
        ::close(fd);
        s->slot = registerTemporary(s->temporary, false);
    } else {
        s->memory = ::memfd_create("dre-output", MFD_CLOEXEC);
        if (s->memory < 0) cannotWrite(target, reasonOf(errno, target));
    }
    staged_.push_back(std::move(s));
    return *staged_.back();
}

QIODevice& OutputSet::file(const QString& target) {
    Staged& s = stage(target);
    s.device = std::make_unique<QFile>(s.writtenPath());
    if (!s.device->open(QIODevice::WriteOnly | QIODevice::Truncate))
        cannotWrite(target, s.device->errorString());
    return *s.device;
}

QString OutputSet::filePath(const QString& target) {
    return stage(target).writtenPath();
}

QString OutputSet::pageFolder(const QString& dir, const QRegularExpression& pages) {
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir())
        cannotWrite(dir, QStringLiteral("%1 não é uma pasta").arg(dir));
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent))
        cannotWrite(dir, folderProblem(info.absoluteFilePath()).isEmpty()
                             ? QStringLiteral("não foi possível criar a pasta %1").arg(parent)
                             : folderProblem(info.absoluteFilePath()));
    auto s = std::make_unique<Staged>();
    s->kind = Staged::Kind::Pages;
    s->pages = pages;
    return stageFolder(std::move(s), dir);
}

QString OutputSet::folder(const QString& target) {
    const QFileInfo info(target);
    if (info.exists() && !info.isDir())
        cannotWrite(target, QStringLiteral("%1 não é uma pasta").arg(target));
    if (const QString problem = folderProblem(info.absoluteFilePath()); !problem.isEmpty())
        cannotWrite(target, problem);
    auto s = std::make_unique<Staged>();
    s->kind = Staged::Kind::Folder;
    s->exists = ::stat(encoded(info.absoluteFilePath()).constData(), &s->existing) == 0;
    return stageFolder(std::move(s), target);
}

QString OutputSet::stageFolder(std::unique_ptr<Staged> s, const QString& target) {
    s->target = target;
    s->place = QFileInfo(target).absoluteFilePath();
    removeStale(s->place);
    s->temporary = besidePath(s->place, "novo");
    if (::mkdir(encoded(s->temporary).constData(), 0700) != 0) {
        const int error = errno;
        s->temporary.clear();
        cannotWrite(target, reasonOf(error, s->place));
    }
    s->slot = registerTemporary(s->temporary, true);
    staged_.push_back(std::move(s));
    return staged_.back()->temporary;
}

void OutputSet::commit() {
    using Kind = Staged::Kind;
    // 1. What can fail without touching a target: every file complete on disk with its mode and
    // owner, every page set's place free for its pages.
    for (auto& s : staged_) {
        if (s->device) {
            // A writer that ignores a failed write (a full disk) leaves the error on the file.
            errno = 0;
            if (s->device->error() != QFileDevice::NoError || !s->device->flush())
                cannotWrite(s->target, deviceReason(*s->device, s->place));
            s->device->close();
        }
        if (s->kind == Kind::File) {
            const int fd = ::open(encoded(s->temporary).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) cannotWrite(s->target, reasonOf(errno, s->place));
            const mode_t mode = s->exists ? (s->existing.st_mode & 07777) : newFileMode(0666);
            int error = 0;
            if (::fsync(fd) != 0 || ::fchmod(fd, mode) != 0) error = errno;
            // Only a privileged run can give the file back to its owner; others own what they
            // write.
            if (!error && s->exists && ::geteuid() == 0 &&
                ::fchown(fd, s->existing.st_uid, s->existing.st_gid) != 0)
                error = errno;
            ::close(fd);
            if (error) cannotWrite(s->target, reasonOf(error, s->place));
        } else if (s->kind == Kind::Pages) {
            const QDir target(s->place);
            for (const QString& name : QDir(s->temporary).entryList(QDir::Files | QDir::Hidden)) {
                const QFileInfo there(target.filePath(name));
                if (there.isDir())
                    cannotWrite(there.filePath(),
                                QStringLiteral("%1 é uma pasta").arg(there.filePath()));
                if (there.exists() && !there.isFile())
                    cannotWrite(there.filePath(),
                                QStringLiteral("%1 não é um arquivo comum").arg(there.filePath()));
            }
        }
    }
    // 2. What cannot be taken back, and fails when a device is full or a pipe closed.
    for (auto& s : staged_) {
        if (s->kind == Kind::StandardOutput) {
            const QByteArray data = memoryContent(s->memory);
            std::fflush(stdout);
            if (!writeAll(STDOUT_FILENO, data.constData(), data.size()))
                cannotWrite(QStringLiteral("(saída padrão)"), reasonOf(errno, QString()));
        } else if (s->kind == Kind::Through) {
            const int fd = ::open(encoded(s->target).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) cannotWrite(s->target, reasonOf(errno, s->target));
            const QByteArray data = memoryContent(s->memory);
            const bool written = writeAll(fd, data.constData(), data.size());
            const int error = errno;
            if (::close(fd) != 0 && written) cannotWrite(s->target, reasonOf(errno, s->target));
            if (!written) cannotWrite(s->target, reasonOf(error, s->target));
        }
    }
    // 3. The renames, each undone if a later one fails.
    try {
        for (auto& s : staged_) {
            const QByteArray temporary = encoded(s->temporary);
            const QByteArray place = encoded(s->place);
            if (s->kind == Kind::File) {
                if (s->exists) {  // the earlier file stays reachable until the commit is done
                    s->backup = besidePath(s->place, "anterior");
                    if (::link(place.constData(), encoded(s->backup).constData()) != 0)
                        s->backup.clear();
                }
                if (::rename(temporary.constData(), place.constData()) != 0)
                    cannotWrite(s->target, reasonOf(errno, s->place));
                s->placed = true;
                s->temporary.clear();
            } else if (s->kind == Kind::Folder) {
                ::chmod(temporary.constData(),
                        s->exists ? (s->existing.st_mode & 07777) : newFileMode(0777));
                syncPath(s->temporary);
                const int rc = s->exists ? ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD,
                                                       place.constData(), RENAME_EXCHANGE)
                                         : ::rename(temporary.constData(), place.constData());
                if (rc != 0) cannotWrite(s->target, reasonOf(errno, s->place));
                s->placed = true;
                // After an exchange the temporary holds the earlier folder, removed at the end.
                if (!s->exists) s->temporary.clear();
            } else if (s->kind == Kind::Pages) {
                if (!QFileInfo::exists(s->place)) {
                    ::chmod(temporary.constData(), newFileMode(0777));
                    if (::rename(temporary.constData(), place.constData()) != 0)
                        cannotWrite(s->target, reasonOf(errno, s->place));
                    s->placed = true;
                    s->temporary.clear();
                    continue;
                }
                // The earlier pages of the set go into a folder inside the target (same file
                // system), the new ones come in; either is undone on failure.
                QDir target(s->place);
                s->backup = target.filePath(
                    QStringLiteral(".anterior-%1")
                        .arg(QString::number(QRandomGenerator::global()->generate64(), 36)));
                if (::mkdir(encoded(s->backup).constData(), 0700) != 0)
                    cannotWrite(s->target, reasonOf(errno, s->backup));
                for (const QString& name :
                     target.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                    if (!s->pages.match(name).hasMatch()) continue;
                    if (::rename(encoded(target.filePath(name)).constData(),
                                 encoded(QDir(s->backup).filePath(name)).constData()) != 0)
                        cannotWrite(target.filePath(name), reasonOf(errno, target.filePath(name)));
                    s->earlierPages << name;
                }
                s->placed = true;
                const QDir staged(s->temporary);
                for (const QString& name : staged.entryList(QDir::Files | QDir::Hidden)) {
                    if (::rename(encoded(staged.filePath(name)).constData(),
                                 encoded(target.filePath(name)).constData()) != 0)
                        cannotWrite(target.filePath(name), reasonOf(errno, target.filePath(name)));
                    s->placedPages << name;
                }
            }
        }
    } catch (...) {
        for (auto it = staged_.rbegin(); it != staged_.rend(); ++it) {
            Staged& s = **it;
            if (!s.placed) continue;
            const QByteArray place = encoded(s.place);
            if (s.kind == Kind::File) {
                if (!s.backup.isEmpty())
                    ::rename(encoded(s.backup).constData(), place.constData());
                else if (!s.exists)
                    ::unlink(place.constData());
                s.backup.clear();
            } else if (s.kind == Kind::Folder) {
                if (s.exists)
                    ::renameat2(AT_FDCWD, encoded(s.temporary).constData(), AT_FDCWD,
                                place.constData(), RENAME_EXCHANGE);
                else
                    ::rename(place.constData(),
                             encoded(s.temporary = besidePath(s.place, "novo")).constData());
            } else if (s.kind == Kind::Pages) {
                const QDir target(s.place);
                if (s.backup.isEmpty()) {  // a new folder: it goes again
                    QDir(s.place).removeRecursively();
                    continue;
                }
                for (const QString& name : s.placedPages)
                    ::unlink(encoded(target.filePath(name)).constData());
                for (const QString& name : s.earlierPages)
                    ::rename(encoded(QDir(s.backup).filePath(name)).constData(),
                             encoded(target.filePath(name)).constData());
                ::rmdir(encoded(s.backup).constData());
                s.backup.clear();
            }
        }
        throw;
    }
    // 4. Done: what was set aside goes.
    for (auto& s : staged_) {
        if (s->backup.isEmpty()) continue;
        if (s->kind == Kind::Pages)
            QDir(s->backup).removeRecursively();
        else
            ::unlink(encoded(s->backup).constData());
        s->backup.clear();
    }
    for (auto& s : staged_)
        if (s->kind == Kind::File || s->kind == Kind::Folder)
            syncPath(QFileInfo(s->place).absolutePath());
    staged_.clear();  // an exchanged folder's earlier content is removed with its stage
}

}  // namespace pout
