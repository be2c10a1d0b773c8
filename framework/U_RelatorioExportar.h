#pragma once
// TF_RelatorioExportar: the export dialog. The user picks the format (Excel or PDF) and a file
// path and presses "&Salvar"; the work is done by the export services of a hidden report window
// base that the dialog owns (F_Print_Form5). The dialog stays open for further exports.

#include <QFileDialog>
#include <functional>
#include <memory>

#include "framework/C_Consult_Form5.h"
#include "ui_F_RelatorioExportar.h"

class TF_Print_Form5;
namespace pdb {
class Query;
}
namespace rpt {
class Report;
}

class TF_RelatorioExportar : public TF_Consult_Form5, public Ui::F_RelatorioExportar {
    Q_OBJECT

public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    // Set by the opener before the dialog is shown.
    pdb::Query* Q_Registro = nullptr;    // the open query an Excel export writes
    rpt::Report* ppRelatorio = nullptr;  // the report a PDF export prints
    qint32 NumeroTotalColunas = 0;       // given by the opener; not used by the dialog
    // When set, an Excel export writes the file the path names with it, not the query's rows.
    std::function<void(const QString& path)> EscreveExcel;

    QFileDialog* SaveDialog1;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    // Runs from this window's destructor: it releases the hidden window.
    void FormDestroy(QObject* sender);
    void b_arquivoClick(QObject* sender);
    void B_LocalizaClick(QObject* sender) override;

    // The file an export writes for the path typed: a path ending in the other format's suffix
    // takes this format's instead; a PDF path without ".pdf" gets it appended (any case counts).
    static QString exportFilePath(const QString& typed, bool pdf);

private:
    // The index of the item whose text the format box shows (-1 for a typed text that is none).
    int formatIndex() const;

    std::unique_ptr<TF_Print_Form5> printForm_;
};

// The module-wide references: the dialog being shown, and the hidden window whose services it
// calls (alive from the dialog's creation to its destruction).
extern TF_RelatorioExportar* F_RelatorioExportar;
extern TF_Print_Form5* F_Print_Form5;
