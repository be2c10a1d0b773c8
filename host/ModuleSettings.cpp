/*
 * Reads the module's own connection settings from an INI file and checks whether that file exposes
 * a stored password. filePath() picks the file, load() reads its "database" group into a
 * ModuleSettings, and exposedPasswordWarning() loads the settings only after finding the file
 * readable by group or others.
 */
#include "host/ModuleSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace host {

QString ModuleSettings::filePath() {
    const QString configured = qEnvironmentVariable("DRE_CONFIG");
    // An empty DRE_CONFIG counts as unset, so the per-user file is used.
    if (!configured.isEmpty()) return configured;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("dre/dre.ini"));
}

ModuleSettings ModuleSettings::load() {
    QSettings ini(filePath(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("database"));
    ModuleSettings s;
    // A file without server_name falls back to defaultDemoTarget(), which DRE_DB can override in
    // turn.
    s.serverName = ini.value(QStringLiteral("server_name"), defaultDemoTarget()).toString();
    s.userName = ini.value(QStringLiteral("user_name")).toString();
    s.password = ini.value(QStringLiteral("password")).toString();
    s.rolePassword = ini.value(QStringLiteral("role_password")).toString();
    s.defaultCompany = ini.value(QStringLiteral("default_company"), QStringLiteral("1")).toString();
    return s;
}

QString ModuleSettings::exposedPasswordWarning() {
    const QString path = filePath();
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Only group or other read bits matter. A file with mode 600 returns no warning before its
    // contents are read.
    if (!(QFile::permissions(path) & others)) return {};
    const ModuleSettings s = load();
    if (s.password.isEmpty() && s.rolePassword.isEmpty()) return {};
    return QStringLiteral(
               "Aviso: o arquivo de configuração %1 guarda uma senha e pode ser lido por "
               "outros usuários; restrinja-o (chmod 600).")
        .arg(path);
}

QString defaultDemoTarget() {
    const QString env = qEnvironmentVariable("DRE_DB");
    if (!env.isEmpty()) return env;
    return QStringLiteral("sqlite:") + QDir::homePath() + QStringLiteral("/.local/share/dre/demo");
}

}  // namespace host
