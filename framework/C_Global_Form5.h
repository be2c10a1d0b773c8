#pragma once
// TF_Global_Form5: the root of the framework's windows; it carries the white tool bar strip at
// the top of the window and nothing else.

#include <QDialog>

#include "ui_F_Global_Form5.h"

class QToolButton;

class TF_Global_Form5 : public QDialog, public Ui::F_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

protected:
    // Places a button of a derived layout at the end of ToolBar1 and gives it the bar's look.
    void addToToolBar(QWidget* control);
    // The same without fitting the window's texts again, for a caller that fits once after
    // adding several.
    void insertIntoToolBar(QWidget* control);
};
