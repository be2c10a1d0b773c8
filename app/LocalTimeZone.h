#pragma once
// With TZ unset, the C library looks at /etc/localtime again at every conversion between UTC
// and local time: a file system call per date, a quarter of the time of writing a workbook of
// dates. Named once at start-up, the zone is read once. It is still the system's zone, by its
// own name where /etc/localtime links into the zone database, so Qt's zone names agree.

#include <QByteArray>
#include <QFileInfo>
#include <cstdlib>
#include <ctime>

inline void readLocalTimeZoneOnce() {
    if (std::getenv("TZ")) return;
    const QString target = QFileInfo(QStringLiteral("/etc/localtime")).canonicalFilePath();
    const QLatin1String database("/zoneinfo/");
    const int at = target.indexOf(database);
    const QByteArray zone =
        at >= 0 ? target.mid(at + database.size()).toLocal8Bit() : QByteArray(":/etc/localtime");
    setenv("TZ", zone.constData(), 1);
    tzset();
}
