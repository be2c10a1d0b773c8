// testtemplates FOLDER: removes the templates a test run shared in FOLDER, and the folder.
#include <QCoreApplication>
#include <QTextStream>

#include "tests/support/DatabaseTemplates.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: testtemplates FOLDER\n";
        return 2;
    }
    testsupport::removeSharedTemplates(app.arguments().at(1));
    return 0;
}
