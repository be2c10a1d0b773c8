#include "platform/ui/DataGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "platform/db/Query.h"
#include "platform/ui/Guard.h"

namespace pui {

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
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentRowChanged(current); });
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
    for (int c = 0; c < model_->columnCount(); ++c)
        if (const int w = model_->widthAt(c)) view_->setColumnWidth(c, w);
    if (model_->hasCheckColumn()) view_->setColumnWidth(0, 24);
    followQuery();
    footer_->setText(footerText());
}

void DataGrid::followQuery() {
    pdb::Query* q = query();
    if (!q || !q->active() || q->isEmpty()) return;
    const int column = std::max(view_->currentIndex().column(), 0);
    const QModelIndex target = model_->index(q->recNo(), column);
    if (target != view_->currentIndex()) view_->setCurrentIndex(target);
}

void DataGrid::currentRowChanged(const QModelIndex& current) {
    pdb::Query* q = query();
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
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString DataGrid::formatCount(const QString& format, double value) {
    int start = int(format.size());
    while (start > 0 && QStringLiteral(",.0#").contains(format[start - 1])) --start;
    const QString pattern = format.mid(start);
    const int point = int(pattern.indexOf(u'.'));
    const int decimals = point < 0 ? 0 : int(pattern.size()) - point - 1;
    QLocale locale;
    locale.setNumberOptions(pattern.contains(u',') ? QLocale::DefaultNumberOptions
                                                   : QLocale::OmitGroupSeparator);
    return format.left(start) + locale.toString(value, 'f', decimals);
}

void DataGrid::setFooterFormat(const QString& format) {
    footerFormat_ = format;
    footer_->setVisible(!format.isEmpty());
    footer_->setText(footerText());
}

QString DataGrid::footerText() const {
    if (footerFormat_.isEmpty()) return {};
    return formatCount(footerFormat_, model_->rowCount());
}

}  // namespace pui
