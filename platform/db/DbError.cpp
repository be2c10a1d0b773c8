/*
 * Builds the data layer's two exceptions from Qt strings, converting each message to the
 * std::string that their standard base classes hold.
 */
#include "platform/db/DbError.h"

namespace pdb {

// what() gets the message alone when details is empty, else the message, a newline, then the
// details.
DbError::DbError(ErrorKind kind, const QString& message, const QString& statement,
                 const QString& sqlState, const QString& details)
    : std::runtime_error(
          (details.isEmpty() ? message : message + QLatin1Char('\n') + details).toStdString()),
      kind_(kind),
      message_(message),
      statement_(statement),
      sqlState_(sqlState),
      details_(details) {}

DbMisuse::DbMisuse(const QString& message) : std::logic_error(message.toStdString()) {}

}  // namespace pdb
