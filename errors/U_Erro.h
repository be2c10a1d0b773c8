#pragma once
// TF_Erro: the module's error window and its exception handler. Translate turns an error that
// escaped an event handler into what the user sees: for a failed on-line accounting posting the
// listing of its inconsistencies, for any other error the database's own wording of it, with
// the original text kept as the technical message that the user can copy.

#include <QDialog>
#include <exception>

#include "ui_F_Erro.h"

class QMenu;

class TF_Erro : public QDialog, public Ui::F_Erro {
    Q_OBJECT

public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The application object's exception handler. Its own failures leave it; the application
    // object then shows the original error and the failure together.
    void Translate(QObject* Sender, std::exception_ptr E);
    void SpeedButton1Click(QObject* sender);
    void Copiarinformaestcnicas1Click(QObject* sender);

    QMenu* PopupMenu1;

private:
    void ProcessarInconsistencias();

    QString sMensagemTecnica;
};

// The module-wide error window, created at load.
extern TF_Erro* F_Erro;
