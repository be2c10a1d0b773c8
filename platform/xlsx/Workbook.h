#pragma once
// An Office Open XML workbook written with libxlsxwriter: sheets by index with names, cells as
// numbers, date-times, texts or formulas with their cached values, column widths and the page
// set-up of a sheet. The file is written through the output service (platform/output), whole or
// not at all: on its own, save() puts it in place; as part of a run's outputs, the set's commit
// does. The library's own error lines never reach the user; its errors come back as XlsxError in
// the module's words.
//
// In constant-memory mode (the default) each row is written out when a later row is started, so
// memory stays flat however many rows a sheet has; rows must then be written in ascending order
// (a cell of an earlier row is refused with an XlsxError). Cells of one row may come in any order.

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace pout {
class OutputSet;
}

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace xlsx {

// The look of a cell: a number format in the spreadsheet's own notation ("#,##0.00",
// "dd/mm/yyyy"; empty for the general format), a bold font and the horizontal alignment
// (CenterAcross centres a text over the blank cells to its right that carry the same style).
struct CellStyle {
    enum class Align { General, Left, Right, CenterAcross };

    QString numberFormat;
    bool bold = false;
    Align align = Align::General;

    static CellStyle withFormat(const QString& numberFormat, bool bold = false) {
        return {numberFormat, bold, Align::General};
    }
    static CellStyle boldText() { return {QString(), true, Align::General}; }
    bool operator<(const CellStyle& o) const {
        return std::tie(numberFormat, bold, align) < std::tie(o.numberFormat, o.bold, o.align);
    }
};

class Workbook;

class Sheet {
public:
    const QString& name() const { return name_; }

    // Rows and columns count from 0. Every write throws XlsxError with the library's reason when
    // the cell is refused (out of range, earlier row in constant-memory mode, text too long).
    void writeNumber(int row, int column, double value, const CellStyle& style = {});
    void writeText(int row, int column, const QString& text, const CellStyle& style = {});
    // A real spreadsheet date: the day count with a date format ("dd/mm/yyyy" when the time is
    // midnight, "dd/mm/yyyy hh:mm:ss" otherwise, unless the style gives one). An invalid
    // date-time is written as the day count 0.
    void writeDateTime(int row, int column, const QDateTime& value, const CellStyle& style = {});
    // A cell with a style and no value.
    void writeBlank(int row, int column, const CellStyle& style);
    // A formula ("=SUM(B5:B9)") with the value readers that do not calculate show.
    void writeFormula(int row, int column, const QString& formula, double cachedValue,
                      const CellStyle& style = {});
    // A formula whose value is a text (an empty text for "no value").
    void writeFormulaText(int row, int column, const QString& formula, const QString& cachedText,
                          const CellStyle& style = {});

    // Widths in characters of the default font, as the spreadsheet counts them.
    void setColumnWidth(int column, double width);
    double columnWidth(int column) const;  // the default width when never set

    // Rows above `rows` stay in view when scrolling.
    void freezeRows(int rows);
    // Printing: landscape on Letter paper, scaled to one page wide (as many pages tall as needed).
    void setLandscapeLetterOnePageWide();

    static constexpr double kDefaultColumnWidth = 8.43;

private:
    friend class Workbook;
    friend class Charts;
    Sheet(Workbook& book, lxw_worksheet* sheet, QString name)
        : book_(book), sheet_(sheet), name_(std::move(name)) {}
    void check(int error, int row, int column) const;

    Workbook& book_;
    lxw_worksheet* sheet_;
    QString name_;
    std::map<int, double> widths_;
};

class Workbook {
public:
    enum class Memory { Constant, InMemory };

    // A new, empty workbook that save() will write to path. XlsxError when path cannot take a
    // file (a folder, a missing folder).
    explicit Workbook(const QString& path, Memory memory = Memory::Constant);
    // The same as one of a run's outputs: save() completes the file, outputs.commit() puts it in
    // place with the run's other files.
    Workbook(pout::OutputSet& outputs, const QString& path, Memory memory = Memory::Constant);
    ~Workbook();  // an unsaved workbook leaves no file behind
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    const QString& path() const { return path_; }

    // Appends a sheet; XlsxError with the library's reason for a name it refuses (too long,
    // forbidden characters, taken).
    Sheet& addSheet(const QString& name);
    Sheet& sheet(int index) { return *sheets_.at(size_t(index)); }
    int sheetCount() const { return int(sheets_.size()); }

    // Writes the file (once). On failure (XlsxError with the reason) the target keeps what it
    // held before and no temporary file stays. A target that exists and is not a regular file (a
    // pipe, a device) receives the bytes in place; "-" is standard output; a symbolic link keeps
    // pointing at the file it names, which is the one replaced.
    void save();

private:
    friend class Sheet;
    friend class Charts;
    void open(pout::OutputSet& outputs, const QString& path, Memory memory);
    lxw_format* format(const CellStyle& style);

    QString path_;
    std::unique_ptr<pout::OutputSet> ownOutputs_;  // when the workbook is an output on its own
    QString writtenPath_;  // where the library writes, for the output service to place
    lxw_workbook* book_ = nullptr;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::map<CellStyle, lxw_format*> formats_;
};

}  // namespace xlsx
