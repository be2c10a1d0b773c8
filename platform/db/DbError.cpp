#include "platform/db/DbError.h"

namespace pdb {

DbError::DbError(ErrorKind kind, const QString& message, const QString& statement,
                 const QString& sqlState)
    : std::runtime_error(message.toStdString()),
      kind_(kind),
      message_(message),
      statement_(statement),
      sqlState_(sqlState) {}

DbMisuse::DbMisuse(const QString& message) : std::logic_error(message.toStdString()) {}

}  // namespace pdb
