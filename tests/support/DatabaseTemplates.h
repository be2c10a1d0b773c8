#pragma once
// Databases that many tests start from (a schema, demo books), built once and copied per test:
// a SQLite folder by a file copy, a PostgreSQL database by CREATE DATABASE ... TEMPLATE.
//
// When DRE_TEST_TEMPLATES names a folder (ctest sets it and empties it before each run), the
// templates live there and on the server for the whole run, shared by its test processes: the
// first process that needs one builds it under a lock file while the others wait. Without it,
// each process builds its own and removes them when it exits.

#include <QString>
#include <functional>

#include "platform/db/Connection.h"

namespace testsupport {

// Fills an empty database at target ("sqlite:FOLDER" or a PostgreSQL URI).
using TemplateBuilder = std::function<void(const QString& target)>;

struct DatabaseTemplate {
    QString name;  // what tells it from other templates: letters, digits and '_'
    TemplateBuilder build;
};

// Where the template's database is on the engine, built first when it is not there yet: the
// SQLite folder, or the PostgreSQL database's name.
QString templateSource(pdb::Engine engine, const DatabaseTemplate& t);

// Removes every template of a shared folder (the files and the databases on DRE_TEST_PG) and
// the folder itself: what ctest runs before and after the tests.
void removeSharedTemplates(const QString& folder);

}  // namespace testsupport
