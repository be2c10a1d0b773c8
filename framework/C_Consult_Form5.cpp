/*
 * Builds the consult window on top of the single-form window. It adds the search, details, print
 * and chart buttons to the inherited tool bar and creates a print dialog on first request.
 * CliqueTitulo re-sorts a grid's query by editing the query's SQL lines in place, then closes and
 * reopens the query and refreshes the grid even when opening throws.
 */
#include "framework/C_Consult_Form5.h"

#include <QPrintDialog>
#include <QToolButton>
#include <stdexcept>

#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/TextFit.h"

namespace {
constexpr char kOrderMarker[] = "/* Clausula ORDER BY */";
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    Ui::F_Consult_Form5::setupUi(this);
    for (QWidget* control : {static_cast<QWidget*>(ToolButton1), static_cast<QWidget*>(B_Localiza),
                             static_cast<QWidget*>(b_detalhe), static_cast<QWidget*>(b_imprime),
                             static_cast<QWidget*>(b_grafico)})
        insertIntoToolBar(control);  // fitted once, below
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // B_LocalizaClick is virtual, so through this guarded connection the click reaches a derived
    // window's override.
    pui::connectGuarded(B_Localiza, &QToolButton::clicked, this,
                        [this] { B_LocalizaClick(B_Localiza); });
    pui::fitTextsToControls(this);
}

QPrintDialog* TF_Consult_Form5::PrintDialog1() {
    if (!printDialog_) printDialog_ = new QPrintDialog(this);
    return printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    pui::setActiveControlNone(this);
}

void TF_Consult_Form5::CliqueTitulo(pui::DataGrid* grid, int column) {
    pui::HourglassCursor hourglass;
    pdb::Query* query = grid->query();
    if (!query) throw std::logic_error("Sorting by a column title needs a grid over a query");
    QString field = grid->fieldNameAt(column);
    if (field.isEmpty()) return;  // the check-box column has no field

    QStringList& sql = query->sql();
    int marker = 0;  // a marker on the very first line counts as none
    for (int i = 0; i < sql.size(); ++i)
        if (sql[i].contains(QLatin1String(kOrderMarker))) marker = i;
    if (marker != 0)
        sql.erase(sql.begin() + marker, sql.end());
    else
        sql.append(QStringLiteral("/* Clausula WHERE */"));
    sql.append(QLatin1String(kOrderMarker));
    // Inner double quotes are doubled, so a field named a"b becomes "a""b", one quoted identifier.
    sql.append(QStringLiteral("ORDER BY \"") + field.replace(u'"', QStringLiteral("\"\"")) +
               QStringLiteral("\""));

    // Changing the text closes the query; if the new order fails it stays closed.
    query->close();
    // The destructor refreshes the grid whether open returns or throws.
    struct Refresh {
        pui::DataGrid* grid;
        ~Refresh() { grid->refresh(); }
    } refresh{grid};
    query->open();
}
