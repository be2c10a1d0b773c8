#pragma once
// TF_Print_Form5: the base of report parameter windows. It supplies the report tool bar, the
// guard around the two report buttons (the focused field is left first, and a second click
// while a report runs is refused), the Enter rule, and its texts in Portuguese, Spanish and
// English.
//
// A derived report window overrides B_VisualizaClick (and B_ImprimeClick if it prints) and
// calls the inherited one first; the sender is the button that was clicked. A window that serves
// both buttons with one handler makes B_ImprimeClick call its B_VisualizaClick.

#include <QDialog>
#include <functional>

#include "ui_F_Print_Form5.h"

class QPrintDialog;
namespace pdb {
class Query;
}
namespace pui {
class Translator;
}

class TF_Print_Form5 : public QDialog, public Ui::F_Print_Form5 {
    Q_OBJECT

public:
    using ClickHandler = std::function<void(QObject* sender)>;

    explicit TF_Print_Form5(QWidget* parent = nullptr);

    QPrintDialog* PrintDialog1();
    pui::Translator* siLang_F_Print_Form5;

    // The creation handler, which puts the guard in front of the report buttons, runs once on
    // the finished window (so that it finds the derived window's click handlers): from Create()
    // when the creator calls it right after construction, otherwise at the window's first
    // polish, before it is first shown.
    void Create();

    // Handlers; a derived window's override calls the inherited one first.
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void FormKeyPress(QObject* sender, int& key);
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void ToolButton6Click(QObject* sender);
    virtual void B_ConfiguraClick(QObject* sender);

    // Not used by the base; kept for report windows and the export services.
    pdb::Query* MainTable = nullptr;
    qint32 QuantidadeColunas = 0;
    qint32 forma_exportar = 0;
    QString caminho;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A report window has no Esc rule: Esc must not close it the way a plain dialog would.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ControleVisualizaClick(QObject* sender);
    void ControleImprimeClick(QObject* sender);
    void runReportHandler(QObject* sender, const ClickHandler& handler);

    bool created_ = false;
    bool BotaoClicado = false;
    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;
    QPrintDialog* printDialog_ = nullptr;
};
