#pragma once
// TF_Single_Form5: a framework window with the exit button and the keyboard rules: Enter moves
// to the next field, Esc (from any control) closes the window through the exit button.

#include <QMenu>

#include "framework/C_Global_Form5.h"
#include "ui_F_Single_Form5.h"

class TF_Single_Form5 : public TF_Global_Form5, public Ui::F_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QMenu* PopupMenu3;

    // The creation handler runs once, on the finished window, so that a derived window's
    // override runs (and calls the inherited one first): from Create() when the window's creator
    // calls it right after construction (an error then leaves the creation), otherwise when the
    // window is first shown, before its show handler (an error then goes to the application's
    // exception handling).
    void Create();

    // Handlers; a derived window's override calls the inherited one first.
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    // Runs from the destructor, when only this class is left of the window: a derived window
    // frees what it owns in its own destructor.
    void FormDestroy(QObject* sender);
    virtual void FormKeyPress(QObject* sender, int& key);
    virtual void B_SairClick(QObject* sender);
    virtual void Sair1Click(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool created_ = false;
};
