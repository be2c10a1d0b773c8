#pragma once
// Adapts a statement of the module's dialect (Oracle SQL) to an engine by a closed list of
// rewrites on tokens; string literals, quoted names and comments are never touched. A statement
// no rule matches is returned unchanged, to fail on the engine with the engine's own message.

#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"

namespace pdb {

// The engine statements that stand for sql, in order (usually one; a PL/SQL call block may give
// several; SET ROLE on SQLite gives none).
QStringList adaptStatement(const QString& sql, Engine engine);

// The names of the :parameters of sql, in order of first appearance, each once, as written.
// Parameters inside strings, quoted names and comments do not count.
QStringList parameterNames(const QString& sql);

}  // namespace pdb
