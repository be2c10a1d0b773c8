#pragma once
// TF_Preview: the pages of a report on screen, with a tool bar for exit and print, page
// navigation around a page number box, a zoom list and a status line. The page box doubles as
// the keyboard control of the viewer while it has the focus. The report is generated once per
// showing, when the page box first gets the focus.

#include <QDialog>

#include "ui_F_Preview.h"

class QMenu;
namespace rpt {
class Report;
}

class TF_Preview : public QDialog, public Ui::F_Preview {
    Q_OBJECT

public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Binds the report to the viewer and shows the window modally until it closes. The
    // report's device type is left as the caller set it.
    void Execute(rpt::Report& report);

    QMenu* PopupMenu1;

    void FormShow(QObject* sender);
    void NumEdit1Enter(QObject* sender);
    void NumEdit1Exit(QObject* sender);
    // key is a Qt key code; the page box handles the key afterwards as usual.
    void NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange(QObject* sender);
    void ppViewer1StatusChange(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    void SpeedButton4Click(QObject* sender);
    void SpeedButton5Click(QObject* sender);
    void SpeedButton6Click(QObject* sender);
    void AdrockComboBox1Change(QObject* sender);
    void B_ImprimeClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void Imprime1Click(QObject* sender);
    void Irparapgina1Click(QObject* sender);
    void Zoom1Click(QObject* sender);
    void Sair1Click(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void SpeedButton2Click(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindHandlers();
    void drawButtonPictures();
    bool isMenuShortcut(const QKeyEvent* event) const;

    bool Executed = false;
    bool pageBoxEntered_ = false;  // the page box holds the focus of this showing
};

// The module-wide reference to the preview being shown.
extern TF_Preview* F_Preview;
