#pragma once
// OutputSet: the one way the module writes files. The outputs of one run are produced aside and
// put in place together by commit(), so that a failure anywhere leaves every target as it was
// and a reader never sees half a file:
//   - a regular file (or a new path) is written to a temporary file beside it and renamed over
//     it, keeping an existing file's mode and owner; a symbolic link keeps pointing at the file
//     it names, which is the one replaced;
//   - what exists and is not a regular file (a pipe, a device) is written through, never
//     replaced; "-" is standard output;
//   - a page set (the files of one naming in a folder) is replaced as one: the earlier pages of
//     that naming go, the new ones come, and a failure leaves the folder exactly as it was;
//   - a whole folder (a database) is built beside its target and exchanged with it.
// Temporaries live beside their targets, never in a shared temporary folder, and are removed on
// failure, when the set is dropped uncommitted, and on SIGINT or SIGTERM.

#include <QIODevice>
#include <QRegularExpression>
#include <QString>
#include <memory>
#include <vector>

namespace pout {

class OutputSet {
public:
    OutputSet();
    ~OutputSet();  // removes whatever was not committed
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;

    // The device to write the file for target into. OutputError at once when the target cannot
    // take a file (a folder, a missing folder, a folder that is a file).
    QIODevice& file(const QString& target);
    // The same for a writer that opens a file by its name (a workbook library): the name of a
    // file to write the target's content to.
    QString filePath(const QString& target);
    // The folder to write the pages for dir into; pages matches the names of a set's files.
    // Missing folders above dir are made.
    QString pageFolder(const QString& dir, const QRegularExpression& pages);
    // The folder to build the folder target in, whole; an existing target is exchanged with it
    // on commit, keeping its mode, and removed afterwards.
    QString folder(const QString& target);

    // Puts everything in place: first what can still fail without touching a target (flushes,
    // modes, the pages' places), then what cannot be taken back (pipes, devices, standard
    // output), then the renames, undone if one of them fails. OutputError on failure.
    void commit();

    struct Staged;

private:
    Staged& stage(const QString& target);
    QString stageFolder(std::unique_ptr<Staged> staged, const QString& target);
    std::vector<std::unique_ptr<Staged>> staged_;
};

}  // namespace pout
