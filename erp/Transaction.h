#pragma once
// One transaction on a connection: all or nothing.

#include "platform/db/Transaction.h"

namespace erp {

using pdb::Transaction;

}  // namespace erp
