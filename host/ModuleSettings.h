#pragma once
// The settings of the module's own connection (used only when it connects before any host hands
// over its connection): where the database is, who logs in, the application role's password and
// the default company. They live in an INI file, never in the code:
//   $DRE_CONFIG, or else ~/.config/dre/dre.ini
//   [database]
//   server_name=sqlite:/path/to/folder | postgresql://host:port/dbname
//   user_name=...
//   password=...
//   role_password=...
//   default_company=1

#include <QString>

namespace host {

struct ModuleSettings {
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;
    QString defaultCompany;

    static QString filePath();
    static ModuleSettings load();
    // A warning when the settings file holds a password and users other than its owner may read
    // it; empty otherwise.
    static QString exposedPasswordWarning();
};

// The embedded demo database the project's commands use when nothing else is named.
QString defaultDemoTarget();

}  // namespace host
