#include "platform/reports/PrintToFile.h"

#include <QDir>
#include <QEvent>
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
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                   .filePath(rest);
    }
    return path;
}

void proposePrintFile(QPrintDialog& dialog, const QString& path) {
    if (!path.isEmpty()) new FileProposal(dialog, path);
}

}  // namespace rpt
