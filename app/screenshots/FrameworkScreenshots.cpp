/*
 * Saves a PNG of each framework window, grabbed without ever being shown. Each window lives in its
 * own block, so it is destroyed before the next one is built. The first failed write throws, which
 * leaves the files already written in place.
 */
#include "app/screenshots/FrameworkScreenshots.h"

#include <QDir>
#include <QPixmap>
#include <stdexcept>

#include "framework/C_Consult_Form5.h"
#include "framework/C_Print_Form5.h"
#include "framework/NumEdit.h"
#include "framework/U_RelatorioExportar.h"

namespace {

void save(QWidget& window, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path)) throw std::runtime_error("Cannot write " + path.toStdString());
}

}  // namespace

void writeFrameworkScreenshots(const QString& dir) {
    QDir target(dir);
    if (!target.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot create " + dir.toStdString());
    {
        TF_Global_Form5 window;
        save(window, target, QStringLiteral("F_Global_Form5"));
    }
    {
        TF_Single_Form5 window;
        window.resize(398, 210);
        save(window, target, QStringLiteral("F_Single_Form5"));
    }
    {
        TF_Consult_Form5 window;
        window.resize(398, 210);
        save(window, target, QStringLiteral("F_Consult_Form5"));
    }
    {
        TF_Print_Form5 window;
        // Parented to the window, so Qt deletes it with the window at the end of the block; the
        // value gives the edit something to draw.
        auto* edit = new TNumEdit(&window);  // shows the numeric edit's unfocused face
        edit->setGeometry(16, 60, 121, 21);
        edit->setValue(1234567.5);
        save(window, target, QStringLiteral("F_Print_Form5"));
    }
    {
        TF_RelatorioExportar window;
        window.FormShow(&window);  // the format as the dialog opens
        save(window, target, QStringLiteral("F_RelatorioExportar"));
    }
}
