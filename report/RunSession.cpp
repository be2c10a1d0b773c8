/*
 * Creates the data module and hands it the host's open connection for the session's lifetime.
 */
#include "report/RunSession.h"

#include "host/U_Datamodule_Library.h"

namespace report {

RunSession::RunSession(pdb::Connection& hostConnection)
    : dataModule_(std::make_unique<TDataModule_Library>()) {
    dataModule_->AdoptHostConnection(&hostConnection);
}

RunSession::~RunSession() = default;

}  // namespace report
