#pragma once
// RunSession: the module's database session for a run without its windows, as DBSync makes it
// for the report window: while it lives, the data module has taken over a host's open
// connection (same session, same IN-list rows) and its session parameters.

#include <memory>

class TDataModule_Library;
namespace pdb {
class Connection;
}

namespace report {

class RunSession {
public:
    // The connection stays the host's: it must outlive the session and is never closed here.
    explicit RunSession(pdb::Connection& hostConnection);
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

private:
    std::unique_ptr<TDataModule_Library> dataModule_;
};

}  // namespace report
