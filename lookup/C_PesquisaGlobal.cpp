/*
 * Runs the oldest lookup over a statement the caller has put into Query, whose WordSearch
 * parameter takes the typed text as a pattern with % wildcards. FormShow opens the query with an
 * empty pattern, and each search reopens it with the new one. Open copies every column of the
 * confirmed row into Results before returning one of them. A title click rewrites the statement
 * text itself to sort, and goes back to the previous text when the new one fails to open.
 */
#include "lookup/C_PesquisaGlobal.h"

#include "framework/SpeedButtons.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SilentAbort.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {
const QString kWordSearch = QStringLiteral("WordSearch");
const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");
}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : LookupDialog(parent) {
    setupUi(this);
    styleSpeedButtons(ToolBar2);
    // The null entries leave out the controls this dialog has no use for. Panel1 is passed twice:
    // as the search panel and as the owner of the Localizar popup menu.
    bindControls({B_OK, B_Cancela, B_Pesquisa, Panel1, nullptr, nullptr, Word_Search, nullptr,
                  nullptr, nullptr, DBGrid1, Panel1},
                 {});
    // Pesquisar1 and Localizar1 are created inside bindControls, so their texts can only be set
    // after that call.
    Pesquisar1->setText(QStringLiteral("&Pesquisar"));
    Localizar1->setText(QStringLiteral("&Localizar"));
}

QVariant TF_PesquisaGlobal::Open() {
    CloseQueryAtEnd closeAtEnd{*this};
    if (exec() != QDialog::Accepted) return {};
    // Results is refilled only on OK, so after a cancel GetResults still gives the row of the
    // previous confirmed Open.
    Results.clear();
    for (int c = 0; c < Query.fieldCount(); ++c) Results << Query.field(c).asVariant();
    return currentValue(ResultField - 1);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    // QList::value gives a null QVariant for an index out of range, so GetResults(0), or an index
    // past the last column, returns null.
    return Results.value(index - 1);
}

QString TF_PesquisaGlobal::pattern(const QString& text) const {
    const QString value = lookup::trimControls(text).toUpper();
    // Example: "abc" gives "ABC%" with RadioIniciado, "%ABC" with RadioFinalizado, and "%ABC%"
    // with neither.
    if (RadioIniciado->isChecked()) return value + u'%';
    if (RadioFinalizado->isChecked()) return u'%' + value;
    return u'%' + value + u'%';
}

void TF_PesquisaGlobal::openWithPattern(const QString& text) {
    // Without WordSearch the parameter is left as it was and the query is only reopened.
    if (WordSearch) Query.paramByName(kWordSearch).setText(pattern(text));
    closeQuery();
    openQuery();
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
    // An empty text gives "%%" in the contains mode, or a single "%" under the other two, as the
    // first pattern.
    openWithPattern(QString());
}

void TF_PesquisaGlobal::B_LocalizaClick(QObject*) {
    openWithPattern(Word_Search->text());
}

// The older sort: the statement is split at its first "where" and "order by" (written in any
// case, wherever they stand), and the order is appended with a direction that alternates on
// repeated clicks of one column. A refused statement is reported and the previous one restored.
void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
    pui::HourglassCursor hourglass;
    const QString field = DBGrid1->fieldNameAt(column);
    if (field.isEmpty()) return;
    const QStringList previous = Query.sql();
    const QString s = Query.text();
    const QString lower = s.toLower();
    // Both positions are found in the lower-cased copy but slice the original text, which has the
    // same length.
    const qsizetype w = lower.indexOf(QLatin1String("where"));
    const qsizetype o = lower.indexOf(QLatin1String("order by"));
    QString head = s;
    QString condition;
    QString oldOrder;
    if (w >= 0 && o >= 0) {
        // w + 6 and o + 9 skip the keyword plus one following character: "where" has five letters
        // and "order by" has eight.
        condition = s.mid(w + 6, o - (w + 6));
        oldOrder = s.mid(o + 9);
        head = s.left(w);
    } else if (w >= 0) {
        condition = s.mid(w + 6);
        head = s.left(w);
    } else if (o >= 0) {
        oldOrder = s.mid(o + 9);
        head = s.left(o);
    }
    QString text = head;
    // An empty condition drops the where altogether.
    if (!condition.trimmed().isEmpty()) text += QStringLiteral(" where ") + condition.trimmed();
    const QString q = lookup::quoteName(field);
    const QString direction =
        s.contains(QStringLiteral(" order by ") + q + kAscending) ? kDescending : kAscending;
    // oldOrder carries its direction suffix, so it equals q only when the statement ended in the
    // bare quoted name. In that case no order is appended and the statement is left without one.
    if (oldOrder != q) text += QStringLiteral(" order by ") + q + direction;
    // The parameter values stay with the query across the new text.
    Query.setSql(text);
    try {
        openQuery();
    } catch (...) {
        pui::showMessage(QStringLiteral("Erro no filtro!"), pui::MessageIcon::Error);
        // The previous lines are restored before reopening, so the grid returns to its last
        // working statement. abortSilently then ends the handler.
        Query.sql() = previous;
        openQuery();
        pui::abortSilently();
    }
}
