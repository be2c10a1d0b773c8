/*
 * Binds a layout to its name-indexed components, pipelines and handlers, and sends generation and
 * printing to a device. The constructor walks the bands, groups, nested regions and sub-reports
 * once, so later lookups are single map finds on upper-cased names. generate() runs a Generator
 * over this report and keeps the resulting document. print() chooses the registered screens, a PDF
 * file, or the process-wide printer function. setVisible also appends to the change log installed
 * through setChangeLog, at the position of the current mark.
 */
#include "platform/reports/Report.h"

#include "platform/reports/Generator.h"
#include "platform/reports/LayoutReader.h"
#include "platform/reports/ReportDevices.h"
#include "platform/reports/ReportError.h"

namespace {
// This pointer is shared by every report in the process. While it is null, printing to
// DeviceType::Printer throws ReportError.
rpt::PrinterDevice printerDevice = nullptr;
}  // namespace

namespace rpt {

Report::Report(std::unique_ptr<Layout> layout) : layout_(std::move(layout)) {
    // A null layout is replaced by an empty one, so layout_ is never null afterwards and the
    // accessors can dereference it.
    if (!layout_) layout_ = std::make_unique<Layout>();
    for (Band* b : {layout_->title.get(), layout_->pageHeader.get(), layout_->detail.get(),
                    layout_->summary.get(), layout_->pageFooter.get()})
        indexBand(b);
    for (auto& g : layout_->groups) {
        index(*g);
        indexBand(g->header.get());
        indexBand(g->footer.get());
    }
}

Report::~Report() = default;

std::unique_ptr<Report> Report::fromFile(const QString& path) {
    return std::make_unique<Report>(readLayoutFile(path));
}

void Report::index(Component& c) {
    // Unnamed components are not indexed. When two names differ only in case, the component
    // indexed later replaces the earlier one.
    if (!c.name.isEmpty()) components_[c.name.toUpper()] = &c;
}

void Report::indexBand(Band* band) {
    if (!band) return;
    index(*band);
    indexItems(band->items);
}

void Report::indexItems(std::vector<Item>& items) {
    for (Item& item : items) {
        index(item.component());
        // Regions nest, so the walk recurses. Of a sub-report, only its title, detail and summary
        // bands are indexed.
        if (item.region) indexItems(item.region->items);
        if (item.subReport) {
            indexBand(item.subReport->title.get());
            indexBand(item.subReport->detail.get());
            indexBand(item.subReport->summary.get());
        }
    }
}

void Report::setDataSource(const QString& pipeline, DataSource* source) {
    // Pipelines are keyed upper-case, so "Orders" and "ORDERS" name the same source. Handlers, by
    // contrast, are keyed exactly as given.
    sources_[pipeline.toUpper()] = source;
}

DataSource* Report::dataSource(const QString& pipeline) const {
    auto it = sources_.find(pipeline.toUpper());
    return it == sources_.end() ? nullptr : it->second;
}

void Report::setHandler(const QString& name, Handler handler) {
    handlers_[name] = std::move(handler);
}

void Report::setHandlers(std::map<QString, Handler> handlers) {
    for (auto& [name, h] : handlers) handlers_[name] = std::move(h);
}

Component& Report::component(const QString& name) const {
    auto it = components_.find(name.toUpper());
    if (it == components_.end())
        throw ReportError(
            QStringLiteral("O relatório %1 não tem o componente %2.").arg(layout_->name, name));
    return *it->second;
}

Element& Report::element(const QString& name) const {
    auto* e = dynamic_cast<Element*>(&component(name));
    if (!e)
        throw ReportError(QStringLiteral("O componente %1 do relatório %2 não é um elemento.")
                              .arg(name, layout_->name));
    return *e;
}

void Report::setVisible(const QString& name, bool visible) {
    Component& c = component(name);
    c.visible = visible;
    // A change is logged only while both a log and a mark are set, and it takes the mark's
    // position at the time of the call.
    if (changeLog_ && mark_) changeLog_->push_back({mark_->at, mark_->before, &c, visible});
}

void Report::setCaption(const QString& name, const QString& text) {
    element(name).text = text;
}

void Report::setPicture(const QString& name, const QImage& picture) {
    element(name).picture = picture;
}

DocumentPtr Report::generate() {
    Generator generator(*this);
    try {
        document_ = generator.run();
    } catch (...) {
        // The log pointers are cleared before rethrowing, so a later setVisible does not append to
        // the log of the failed run.
        setChangeLog(nullptr, nullptr);
        throw;
    }
    return document_;
}

bool Report::print() {
    return print(deviceType_);
}

bool Report::print(DeviceType deviceType) {
    switch (deviceType) {
        case DeviceType::Screen: {
            DocumentPtr doc = generate();
            auto screens = screens_;  // a screen may detach while it receives
            for (auto& [id, screen] : screens) screen(doc);
            return true;
        }
        case DeviceType::PdfFile:
            if (outputFileName_.isEmpty())
                throw ReportError(QStringLiteral("Informe o nome do arquivo PDF do relatório."));
            writePdf(*generate(), outputFileName_);
            return true;
        case DeviceType::Printer:
            break;
    }
    if (!printerDevice)
        throw ReportError(
            QStringLiteral("Não há impressora neste programa para o relatório %1.").arg(name()));
    return printerDevice(*this, showPrintDialog_, allowPrintToFile_, outputFileName_);
}

void Report::setPrinterDevice(PrinterDevice device) {
    printerDevice = device;
}

int Report::addScreen(std::function<void(const DocumentPtr&)> screen) {
    screens_[nextScreen_] = std::move(screen);
    // Ids start at 1 and only grow, so an id that has been removed is never handed out again.
    return nextScreen_++;
}

void Report::removeScreen(int id) {
    screens_.erase(id);
}

}  // namespace rpt
