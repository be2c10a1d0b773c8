/*
 * Wraps libxlsxwriter. A Workbook opens the library's workbook on the file path a pout::OutputSet
 * gives, hands out Sheets that write cells through it, and keeps one library format per distinct
 * CellStyle. save closes the library workbook, which writes the file, then commits the workbook's
 * own output set when it has one. Library refusals become an XlsxError in Portuguese; after save,
 * book_ is null, and adding sheets or saving again are refused.
 */
#include "platform/xlsx/Workbook.h"

#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/output/OutputError.h"
#include "platform/output/OutputSet.h"
#include "platform/xlsx/XlsxError.h"

namespace xlsx {
namespace {

QString reason(lxw_error error) {
    return QString::fromUtf8(lxw_strerror(error));
}

// The library reports its failures on standard error as well as in its return codes; while it
// opens or closes a workbook its lines go nowhere, and the return code tells the user.
class QuietLibrary {
public:
    QuietLibrary() {
        // Flushes first, so text already buffered still reaches the real standard error.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when both the saved copy and /dev/null opened; otherwise standard error
        // is left as it was.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietLibrary() {
        std::fflush(stderr);
        // Without a saved copy there is nothing to restore.
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    // Copying is deleted because two destructors would restore and close the same descriptor
    // twice.
    QuietLibrary(const QuietLibrary&) = delete;
    QuietLibrary& operator=(const QuietLibrary&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

// Cells are reported counted from 1, as a user reads them: row 0, column 2 shows as linha 1,
// coluna 3.
void Sheet::check(int error, int row, int column) const {
    if (error == LXW_NO_ERROR) return;
    throw XlsxError(QStringLiteral("Não foi possível escrever a célula (linha %1, coluna %2) da "
                                   "planilha \"%3\": %4")
                        .arg(row + 1)
                        .arg(column + 1)
                        .arg(name_, reason(lxw_error(error))));
}

void Sheet::writeNumber(int row, int column, double value, const CellStyle& style) {
    // book_.format gives null for the plain style, which the library writes with its default
    // format.
    check(worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(column), value,
                                 book_.format(style)),
          row, column);
}

void Sheet::writeText(int row, int column, const QString& text, const CellStyle& style) {
    // Kept in a local so the pointer stays valid through the call.
    const QByteArray utf8 = text.toUtf8();
    check(worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                                 book_.format(style)),
          row, column);
}

void Sheet::writeDateTime(int row, int column, const QDateTime& value, const CellStyle& style) {
    CellStyle dateStyle = style;
    // An invalid date is written as serial 0, not left blank.
    double serial = 0;
    if (value.isValid()) {
        const QDate d = value.date();
        const QTime t = value.time();
        lxw_datetime dt{d.year(), d.month(),  d.day(),
                        t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
        serial = lxw_datetime_to_excel_datetime(&dt);
    }
    // A style without a number format gets a date format: the date alone at midnight or for an
    // invalid value, and the date with the time otherwise.
    if (dateStyle.numberFormat.isEmpty()) {
        const bool midnight = !value.isValid() || value.time() == QTime(0, 0);
        dateStyle.numberFormat =
            midnight ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:mm:ss");
    }
    // In a spreadsheet a date is a number, and only the number format makes it show as a date.
    writeNumber(row, column, serial, dateStyle);
}

void Sheet::writeBlank(int row, int column, const CellStyle& style) {
    check(worksheet_write_blank(sheet_, lxw_row_t(row), lxw_col_t(column), book_.format(style)),
          row, column);
}

void Sheet::writeFormula(int row, int column, const QString& formula, double cachedValue,
                         const CellStyle& style) {
    const QByteArray utf8 = formula.toUtf8();
    check(worksheet_write_formula_num(sheet_, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                                      book_.format(style), cachedValue),
          row, column);
}

void Sheet::writeFormulaText(int row, int column, const QString& formula, const QString& cachedText,
                             const CellStyle& style) {
    // The temporaries from toUtf8 live until the end of the full expression, so both pointers stay
    // valid during the call.
    check(worksheet_write_formula_str(sheet_, lxw_row_t(row), lxw_col_t(column),
                                      formula.toUtf8().constData(), book_.format(style),
                                      cachedText.toUtf8().constData()),
          row, column);
}

void Sheet::setColumnWidth(int column, double width) {
    // Row 0 only labels a failure message; the call sets the width of this one column.
    check(worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), width, nullptr), 0,
          column);
    // Only widths set here are remembered; columnWidth gives kDefaultColumnWidth for every other
    // column.
    widths_[column] = width;
}

double Sheet::columnWidth(int column) const {
    const auto it = widths_.find(column);
    return it == widths_.end() ? kDefaultColumnWidth : it->second;
}

void Sheet::freezeRows(int rows) {
    // Freezes the given number of rows above the split, and no columns; the library's result is
    // not checked.
    worksheet_freeze_panes(sheet_, lxw_row_t(rows), 0);
}

void Sheet::setLandscapeLetterOnePageWide() {
    worksheet_set_landscape(sheet_);
    worksheet_set_paper(sheet_, 1);        // Letter
    worksheet_fit_to_pages(sheet_, 1, 0);  // one page wide, any number tall
}

Workbook::Workbook(const QString& path, Memory memory)
    : ownOutputs_(std::make_unique<pout::OutputSet>()) {
    open(*ownOutputs_, path, memory);
}

// With a caller's output set, ownOutputs_ stays null and save does not commit.
Workbook::Workbook(pout::OutputSet& outputs, const QString& path, Memory memory) {
    open(outputs, path, memory);
}

void Workbook::open(pout::OutputSet& outputs, const QString& path, Memory memory) {
    path_ = path;
    try {
        // The library writes to the path the output set gives; path_ is kept for messages.
        writtenPath_ = outputs.filePath(path);
    } catch (const pout::OutputError& e) {
        throw XlsxError(e.message());
    }
    lxw_workbook_options options{};
    // In constant-memory mode the library writes rows out as they come, so cells have to be
    // written row by row in order.
    options.constant_memory = memory == Memory::Constant ? LXW_TRUE : LXW_FALSE;
    {
        // Standard error is silenced only while the library creates the workbook.
        const QuietLibrary quiet;
        book_ = workbook_new_opt(QFile::encodeName(writtenPath_).constData(), &options);
    }
    if (!book_)
        throw XlsxError(QStringLiteral("Não foi possível criar a pasta de trabalho %1.").arg(path));
}

Workbook::~Workbook() {
    // A workbook that was never saved is freed without being written; after save book_ is already
    // null.
    if (book_) lxw_workbook_free(book_);
}

Sheet& Workbook::addSheet(const QString& name) {
    if (!book_)
        throw XlsxError(QStringLiteral("A pasta de trabalho %1 já foi gravada.").arg(path_));
    const QByteArray utf8 = name.toUtf8();
    // The name is checked first, so a bad name reports the library's reason instead of just a null
    // sheet.
    const lxw_error refused = workbook_validate_sheet_name(book_, utf8.constData());
    if (refused != LXW_NO_ERROR)
        throw XlsxError(
            QStringLiteral("Nome de planilha inválido \"%1\": %2").arg(name, reason(refused)));
    lxw_worksheet* sheet = workbook_add_worksheet(book_, utf8.constData());
    if (!sheet)
        throw XlsxError(QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(name));
    // Sheets are held by unique_ptr, so the references handed out stay valid while sheets_ grows.
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*this, sheet, name)));
    return *sheets_.back();
}

lxw_format* Workbook::format(const CellStyle& style) {
    // The plain style maps to null, the library's default format, and takes no format slot.
    if (style.numberFormat.isEmpty() && !style.bold && style.align == CellStyle::Align::General)
        return nullptr;
    // Equal styles share a single format, however many cells use it.
    auto it = formats_.find(style);
    if (it != formats_.end()) return it->second;
    lxw_format* f = workbook_add_format(book_);
    if (!style.numberFormat.isEmpty())
        format_set_num_format(f, style.numberFormat.toUtf8().constData());
    if (style.bold) format_set_bold(f);
    switch (style.align) {
        case CellStyle::Align::General:
            break;
        case CellStyle::Align::Left:
            format_set_align(f, LXW_ALIGN_LEFT);
            break;
        case CellStyle::Align::Right:
            format_set_align(f, LXW_ALIGN_RIGHT);
            break;
        case CellStyle::Align::CenterAcross:
            format_set_align(f, LXW_ALIGN_CENTER_ACROSS);
            break;
    }
    formats_.emplace(style, f);
    return f;
}

void Workbook::save() {
    if (!book_)
        throw XlsxError(QStringLiteral("A pasta de trabalho %1 já foi gravada.").arg(path_));
    // Nulled first, so whatever the close returns, later calls see a saved workbook and the
    // destructor does not free it a second time.
    lxw_workbook* book = std::exchange(book_, nullptr);  // closing frees it, also on failure
    // Sheets and formats point into the library workbook that closing frees, so they are dropped
    // first.
    sheets_.clear();
    formats_.clear();
    // Cleared so that only a system error set during the close is reported.
    errno = 0;
    lxw_error error;
    {
        const QuietLibrary quiet;
        error = workbook_close(book);
    }
    const int systemError = errno;
    if (error != LXW_NO_ERROR) {
        ownOutputs_.reset();  // the half-written temporary goes at once
        // A system error gives a reason tied to the file; otherwise the library's own message is
        // used.
        const QString why = systemError != 0 ? pout::reasonOf(systemError, path_) : reason(error);
        throw XlsxError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path_, why));
    }
    if (!ownOutputs_) return;
    try {
        // Commits only after the close has written the whole file.
        ownOutputs_->commit();
    } catch (const pout::OutputError& e) {
        throw XlsxError(e.message());
    }
}

}  // namespace xlsx
