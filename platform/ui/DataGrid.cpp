/*
 * Shows a query's rows in a table with a row indicator header, a current-row tint and an optional
 * count footer. The current row is kept in step with the query both ways: followQuery moves the
 * view to the query's record after a refresh, and a change of the view's current row moves the
 * query. Columns take the model's width when it gives one; the rest are sized by fitColumns to
 * what is visible, with leftover room going to the widest. fitting_ marks widths set by code, so
 * only a user's resize sets userSized_, which stops fitting until the next refresh.
 */
#include "platform/ui/DataGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "platform/db/Query.h"
#include "platform/ui/Guard.h"

namespace pui {
namespace {

// Pixels wide; also the size the header reports for each section.
constexpr int kIndicatorWidth = 12;

// The row indicator: an empty header column with a small triangle at the current row.
class RowIndicator : public QHeaderView {
public:
    explicit RowIndicator(QTableView* view) : QHeaderView(Qt::Vertical, view), view_(view) {
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(kIndicatorWidth);
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        painter->save();
        painter->fillRect(rect, palette().button());
        painter->setPen(palette().mid().color());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        // The marker is drawn only when the current index is valid and on this row.
        if (view_->currentIndex().isValid() && view_->currentIndex().row() == logicalIndex) {
            const QPointF c = QRectF(rect).center();
            QPainterPath arrow;
            // A right-pointing triangle 5 px wide and 8 px tall, centred in the section.
            arrow.moveTo(c.x() - 2.5, c.y() - 4);
            arrow.lineTo(c.x() + 2.5, c.y());
            arrow.lineTo(c.x() - 2.5, c.y() + 4);
            arrow.closeSubpath();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillPath(arrow, palette().windowText());
        }
        painter->restore();
    }
    // Every section gets the fixed width and the default height whatever its contents.
    QSize sectionSizeFromContents(int) const override {
        return {kIndicatorWidth, defaultSectionSize()};
    }

private:
    QTableView* view_;
};

// The current row stands out also when it is not selected (a multiple selection is the
// user's own, and a new result starts with none).
class CurrentRowHighlight : public QStyledItemDelegate {
public:
    explicit CurrentRowHighlight(QTableView* view) : QStyledItemDelegate(view), view_(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Selected rows keep the selection colour; only an unselected current row gets the tint.
        if (option->state & QStyle::State_Selected) return;
        if (index.row() != view_->currentIndex().row() || !view_->currentIndex().isValid()) return;
        QColor light = option->palette.color(QPalette::Active, QPalette::Highlight);
        // An alpha of 60 out of 255 gives a light tint of the highlight colour.
        light.setAlpha(60);
        option->backgroundBrush = light;
    }

private:
    QTableView* view_;
};

}  // namespace

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent),
      model_(new QueryTableModel(this)),
      view_(new QTableView(this)),
      footer_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    setFocusProxy(view_);
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both header and delegate are given the view as parent.
    view_->setVerticalHeader(new RowIndicator(view_));
    view_->setItemDelegate(new CurrentRowHighlight(view_));
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // Widths set while fitting_ is true are the code's own and do not stop fitting.
        if (!fitting_) userSized_ = true;
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // The whole row is marked, not only the current cell.
                if (current.row() != previous.row()) {
                    // The delegate and the indicator paint by row, so whole viewports are
                    // repainted rather than just the two cells.
                    view_->viewport()->update();
                    view_->verticalHeader()->viewport()->update();
                }
                currentRowChanged(current);
            });
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->setFrameShape(QFrame::Panel);
    footer_->setFrameShadow(QFrame::Sunken);
    footer_->hide();
}
void DataGrid::refresh() {
    model_->refresh();
    afterRefresh();
}

void DataGrid::afterRefresh() {
    // The model's widths are applied under fitting_, then userSized_ is cleared so fitColumns runs
    // for the new result.
    fitting_ = true;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (const int w = model_->widthAt(c)) view_->setColumnWidth(c, w);
    // A check column is always 24 px wide.
    if (model_->hasCheckColumn()) view_->setColumnWidth(0, 24);
    fitting_ = false;
    userSized_ = false;
    fitColumns();
    followQuery();
    footer_->setText(footerText());
}

void DataGrid::fitColumns() {
    if (userSized_) return;
    fitting_ = true;
    QHeaderView* header = view_->horizontalHeader();
    const QFontMetrics titleMetrics(header->font());
    const int titleMargin =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Only the rows a user can see are measured: a large result is never read for it.
    const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
    // rowAt is -1 with no rows, hence the clamp; a 200 px viewport with 20 px rows measures at
    // most 11 rows from the first visible one.
    const int firstRow = std::max(0, view_->rowAt(0));
    const int lastRow =
        std::min(model_->rowCount(), firstRow + view_->viewport()->height() / rowHeight + 1);
    int used = 0, widest = -1, widestWidth = 0;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (view_->isColumnHidden(c)) continue;
        // Columns with their own width keep it but still count towards the room used.
        const bool own = model_->widthAt(c) > 0 || (model_->hasCheckColumn() && c == 0);
        if (!own) {
            int width = titleMetrics.horizontalAdvance(
                            model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                        titleMargin + 4;
            for (int r = firstRow; r < lastRow; ++r)
                width = std::max(width, view_->sizeHintForIndex(model_->index(r, c)).width());
            view_->setColumnWidth(c, width);
            // Ties keep the first column found.
            if (width > widestWidth) widest = c, widestWidth = width;
        }
        used += view_->columnWidth(c);
    }
    int room = view_->viewport()->width();
    // A vertical scroll bar that the rows will need takes its room from the columns.
    QScrollBar* bar = view_->verticalScrollBar();
    // Applies when the bar is not shown yet but the rows are taller than the viewport.
    if (!bar->isVisible() && view_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        model_->rowCount() * rowHeight > view_->viewport()->height())
        room -= view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    // Columns only grow: room 600, used 450 and widest 200 make it 350; when used exceeds room
    // nothing shrinks.
    if (widest >= 0 && used < room) view_->setColumnWidth(widest, widestWidth + room - used);
    fitting_ = false;
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitColumns();
}

void DataGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitColumns();
}

void DataGrid::followQuery() {
    pdb::Query* q = query();
    // Without an active, non-empty query there is no record to follow.
    if (!q || !q->active() || q->isEmpty()) return;
    // Keeps the current column, or column 0 when there is no current index.
    const int column = std::max(view_->currentIndex().column(), 0);
    const QModelIndex target = model_->index(q->recNo(), column);
    // Set only when it differs, so no currentChanged is raised for nothing.
    if (target != view_->currentIndex()) view_->setCurrentIndex(target);
}

void DataGrid::currentRowChanged(const QModelIndex& current) {
    pdb::Query* q = query();
    // Moves the query only when the row differs from its record, so the change made by followQuery
    // does not move it again.
    if (current.isValid() && q && q->active() && current.row() != q->recNo())
        guarded(this, [&] { q->moveTo(current.row()); });
}

void DataGrid::setMultiSelect(bool on) {
    view_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                               : QAbstractItemView::SingleSelection);
}

QList<int> DataGrid::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : view_->selectionModel()->selectedRows()) rows.append(i.row());
    // selectedRows returns rows in selection order; sorted ascending here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString DataGrid::formatCount(const QString& format, double value) {
    // The trailing run of ",.0#" is the number pattern and the rest is the prefix: "Registros:
    // #,##0" gives prefix "Registros: ", 0 decimals and grouping; "Total 0.00" gives 2 decimals
    // without grouping.
    int start = int(format.size());
    while (start > 0 && QStringLiteral(",.0#").contains(format[start - 1])) --start;
    const QString pattern = format.mid(start);
    const int point = int(pattern.indexOf(u'.'));
    const int decimals = point < 0 ? 0 : int(pattern.size()) - point - 1;
    // The default locale, so separators follow the application's locale.
    QLocale locale;
    locale.setNumberOptions(pattern.contains(u',') ? QLocale::DefaultNumberOptions
                                                   : QLocale::OmitGroupSeparator);
    return format.left(start) + locale.toString(value, 'f', decimals);
}

void DataGrid::setFooterFormat(const QString& format) {
    footerFormat_ = format;
    // An empty format hides the footer.
    footer_->setVisible(!format.isEmpty());
    footer_->setText(footerText());
}

QString DataGrid::footerText() const {
    if (footerFormat_.isEmpty()) return {};
    // Counts the model's rows.
    return formatCount(footerFormat_, model_->rowCount());
}

}  // namespace pui
