/*
 * Implements the error window. The constructor styles a frameless, fixed-size dialog over its
 * drawn pictures and wires up the OK button, the Enter keys and the memo's context menu. Translate
 * either hands a CTB_ONLINE error to ProcessarInconsistencias, or puts the database's wording in
 * the memo, keeps the raw text in sMensagemTecnica and shows the dialog modally. On a lost
 * connection, a fixed sentence replaces the wording and the engine's details go into the technical
 * text. Copying puts both messages on the clipboard with CR LF line ends.
 */
#include "errors/U_Erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>

#include "errors/ErroPictures.h"
#include "errors/ErrorStatements.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextFit.h"

TF_Erro* F_Erro = nullptr;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Runs a block on the main connection; nothing is caught here, so any failure reaches the caller.
void runBlock(const QString& block) {
    pdb::Query q(pdb::kDataBase);
    q.setSql(block);
    q.execSQL();
}

const char* const kConnectionLost =
    "A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente.";

// The engine's text and the statement of a lost connection; empty for any other error.
QString connectionLostDetails(std::exception_ptr error) {
    try {
        // Rethrowing and catching is how the exception held in the pointer is examined by type.
        std::rethrow_exception(error);
    } catch (const pdb::DbError& e) {
        if (!e.connectionLost()) return {};
        return QString::fromUtf8(e.what()) + kCrLf + e.statement();
    } catch (...) {
        return {};
    }
}

// The memo's text as its lines, each ended by CR LF; nothing for an empty memo.
QString memoText(const QString& plain) {
    if (plain.isEmpty()) return {};
    QString text = plain;
    // The trailing newline is dropped before splitting, so "a\nb\n" gives "a\r\nb\r\n" rather than
    // a third, empty line.
    if (text.endsWith(u'\n')) text.chop(1);
    QString result;
    for (const QString& line : text.split(u'\n')) result += line + kCrLf;
    return result;
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent) {
    Ui::F_Erro::setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // This is the same size as the background picture, so Image1 fills the dialog.
    setFixedSize(479, 208);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    Image1->setPixmap(erroBackgroundPicture());
    Image2->setPixmap(erroSymbolPicture());
    // raise stacks the symbol, the memo and the button above the background label, whatever order
    // setupUi created them in.
    Image2->raise();

    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, QColor(0, 0, 128));
    // A transparent base lets the background picture show through the memo.
    memoPalette.setColor(QPalette::Base, Qt::transparent);
    Memo1->setPalette(memoPalette);
    Memo1->setPlainText(QString());
    Memo1->raise();

    QFont bold = font;
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QPalette buttonPalette = SpeedButton1->palette();
    buttonPalette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    SpeedButton1->setPalette(buttonPalette);
    SpeedButton1->raise();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addActions({Copiarinformaestcnicas1, Fechar1});  // Enter closes wherever the focus is
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    pui::connectGuarded(SpeedButton1, &QToolButton::clicked, this,
                        [this] { SpeedButton1Click(SpeedButton1); });
    pui::connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(Fechar1); });
    pui::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                        [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
    Memo1->setFocus();
    pui::fitTextsToControls(this);
}

void TF_Erro::Translate(QObject*, std::exception_ptr E) {
    const QString m = pui::Application::errorText(E);
    // This test comes first: for such an error neither the message query nor exec runs, and
    // sMensagemTecnica keeps its former value.
    if (m.contains(QLatin1String("CTB_ONLINE"))) {
        ProcessarInconsistencias();
        return;
    }
    sMensagemTecnica = m;
    // Without a connection the database cannot word the message: the user reads the sentence it
    // gives for a lost connection, and the engine's text and statement stay technical details.
    QString lost = connectionLostDetails(E);
    if (lost.isEmpty()) {
        try {
            pdb::Query q(pdb::kDataBase);
            q.setSql(errors::userMessageSql());
            // The raw error text is bound as the package function's :1.
            q.paramByName(QStringLiteral("1")).setText(m);
            q.open();
            QString message = q.fieldByName(QStringLiteral("mensagem")).asString();
            // The database's CR LF becomes a single newline for the memo; memoText restores CR LF
            // when the text is copied.
            message.replace(kCrLf, QStringLiteral("\n"));
            Memo1->setPlainText(message);
        } catch (const pdb::DbError& e) {
            if (!e.connectionLost()) throw;
            // The technical text then holds the original error, a blank line, and the lost
            // connection's engine text and statement.
            lost = m + kCrLf + kCrLf + connectionLostDetails(std::current_exception());
        }
    }
    if (!lost.isEmpty()) {
        sMensagemTecnica = lost;
        Memo1->setPlainText(QString::fromUtf8(kConnectionLost));
    }
    exec();
}

void TF_Erro::ProcessarInconsistencias() {
    runBlock(errors::recordInconsistenciesBlock());
    std::exception_ptr listingFailure;
    try {
        // The listing is owned here and deleted when the try block ends; its destructor resets the
        // global pointer, so the pointer is set only while the listing lives.
        auto listing = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        F_ProcessarContabilizacaoInconsistencia = listing.get();
        // Closing and reopening rereads the query after the block above recorded the rows.
        listing->Q_Inconsistencia->close();
        listing->Q_Inconsistencia->open();
        listing->cxGrid1->refresh();
        // When the listing is empty, no window appears, but the rows are still cleared below.
        if (!listing->Q_Inconsistencia->isEmpty()) listing->exec();
    } catch (...) {
        // The failure is held so that the clearing block still runs; afterwards it is rethrown
        // unchanged.
        listingFailure = std::current_exception();
    }
    // The recorded inconsistencies are cleared whatever became of the listing.
    runBlock(errors::clearInconsistenciesBlock());
    if (listingFailure) std::rethrow_exception(listingFailure);
}

void TF_Erro::SpeedButton1Click(QObject*) {
    // The button and the Fechar action (Enter) both end the modal exec with Accepted.
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    // The copied text is the displayed message's lines, a blank line, then the technical message,
    // each section under its own header line.
    const QString text = QStringLiteral("****** Mensagem Exibida ******") + kCrLf +
                         memoText(Memo1->toPlainText()) + kCrLf + kCrLf +
                         QStringLiteral("****** Mensagem Técnica ******") + kCrLf +
                         sMensagemTecnica + kCrLf;
    QGuiApplication::clipboard()->setText(text);
}
