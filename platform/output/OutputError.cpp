/*
 * Turns errno codes from failed writes into short Portuguese reasons, and throws OutputError with
 * a message naming the target. reasonOf names the folder of path for missing-folder and permission
 * errors, and the path itself when it is a folder. cannotWrite never returns.
 */
#include "platform/output/OutputError.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace pout {

QString reasonOf(int error, const QString& path) {
    const QFileInfo info(path);
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("disco cheio");
        case EISDIR:
            return QStringLiteral("%1 é uma pasta").arg(path);
        case ENOENT:
            return QStringLiteral("a pasta %1 não existe").arg(info.absolutePath());
        case ENOTDIR:
            return QStringLiteral("%1 não é uma pasta").arg(info.absolutePath());
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("sem permissão para gravar em %1").arg(info.absolutePath());
        default:
            // Any other code falls back to the C library's text, decoded from the local 8-bit
            // encoding.
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

void cannotWrite(const QString& target, const QString& reason) {
    throw OutputError(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(target, reason));
}

}  // namespace pout
