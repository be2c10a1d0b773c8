#include "platform/reports/PrintToFile.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QStandardPaths>

#include "platform/reports/Layout.h"

namespace rpt {
namespace {

constexpr QLatin1String kDocuments("($MyDocuments)");

class FileProposal : public QObject {
public:
    FileProposal(QPrintDialog& dialog, QString path) : QObject(&dialog), path_(std::move(path)) {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The file field of Qt's own print dialog.
        if (event->type() == QEvent::Show)
            if (auto* field = watched->findChild<QLineEdit*>(QStringLiteral("filename")))
                field->setText(QDir::toNativeSeparators(path_));
        return false;
    }

private:
    QString path_;
};

}  // namespace

QString printToFileProposal(const Layout& layout) {
    QString path = layout.printToFileName;
    if (path.startsWith(kDocuments, Qt::CaseInsensitive)) {
        QString rest = path.mid(kDocuments.size());
        while (rest.startsWith(u'/') || rest.startsWith(u'\\')) rest.remove(0, 1);
        // Documents when it exists, else the home folder: a proposal in a folder that does not
        // exist would fail at the first try.
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
        path = QDir(folder).filePath(rest);
    }
    return path;
}

void proposePrintFile(QPrintDialog& dialog, const QString& path) {
    if (!path.isEmpty()) new FileProposal(dialog, path);
}

}  // namespace rpt
