#pragma once
// The files of one run, written aside and put in place together: a run that fails anywhere
// leaves none of its output, and what a reader sees at a path is always a whole file.
//   - a regular file (or a new path) is written to a temporary file in the same folder and
//     renamed over the target, keeping an existing file's permissions and owner;
//   - what exists and is not a regular file (a pipe, a device) is written in place, never
//     replaced; "-" is standard output;
//   - a folder of page files is filled as a temporary folder beside it; its earlier pages of the
//     same naming are replaced by the new ones.

#include <QIODevice>
#include <QRegularExpression>
#include <QString>
#include <memory>
#include <vector>

namespace rpt {

class StagedOutputs {
public:
    StagedOutputs();
    ~StagedOutputs();  // removes whatever was not committed
    StagedOutputs(const StagedOutputs&) = delete;
    StagedOutputs& operator=(const StagedOutputs&) = delete;

    // The device to write the file at path to ("-": standard output). ReportError when the
    // path cannot take a file (a folder, a missing folder).
    QIODevice& file(const QString& path);
    // The temporary folder to write the pages for dir into; pages names the files that belong to
    // a run (the earlier run's files of that naming are replaced).
    QString folder(const QString& dir, const QRegularExpression& pages);

    // Puts everything in place: first what is written in place (the writes that can fail), then
    // the renames. ReportError, with nothing of the run left at the renamed targets, on failure.
    void commit();

private:
    struct File;
    struct Folder;
    std::vector<std::unique_ptr<File>> files_;
    std::vector<std::unique_ptr<Folder>> folders_;
};

}  // namespace rpt
