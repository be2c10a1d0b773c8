#pragma once
// TF_Consult_Form5: the base of consult windows, which list the rows of a query in a data grid;
// it adds the search, details, print and chart buttons and sorting by a click on a column title.

#include "framework/C_Form5.h"
#include "ui_F_Consult_Form5.h"

class QPrintDialog;
namespace pui {
class DataGrid;
}

class TF_Consult_Form5 : public TF_Single_Form5, public Ui::F_Consult_Form5 {
    Q_OBJECT

public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    // Not used by the base; created on first use.
    QPrintDialog* PrintDialog1();

    // Leaves the focused control first, so that its exit check runs; derived windows call it
    // first and then search.
    virtual void B_LocalizaClick(QObject* sender);

    // Sorts the grid's query by the clicked column: the text after the last order marker is
    // replaced by one ascending ORDER BY on that column, and the query runs again. Derived
    // windows bind it to their grid's title clicks.
    void CliqueTitulo(pui::DataGrid* grid, int column);

private:
    QPrintDialog* printDialog_ = nullptr;
};
