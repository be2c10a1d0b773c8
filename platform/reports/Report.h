#pragma once
// A banded report: a layout read from a layout file, the data sources of its pipelines and the
// owner's print-time handlers, all by name. generate() lays the pages out once; print() sends
// them to the device of deviceType.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/reports/DataSource.h"
#include "platform/reports/Document.h"
#include "platform/reports/Layout.h"

namespace rpt {

class Report;
using Handler = std::function<void(Report&)>;

// The printer device: shows the print dialog when asked, then generates the report and prints
// it; false when the user cancels the dialog. It lives apart from the engine (Printer.h), so that
// a program that does not print links no print support.
using PrinterDevice = bool (*)(Report& report, bool showDialog, bool allowPrintToFile,
                               const QString& outputFileName);

// Where print() sends the pages: the screens (viewers) registered with the report, the printer,
// or the PDF file of outputFileName.
enum class DeviceType { Screen, Printer, PdfFile };

class Report {
public:
    explicit Report(std::unique_ptr<Layout> layout);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    static std::unique_ptr<Report> fromFile(const QString& path);  // ReportError on failure

    const Layout& layout() const { return *layout_; }
    const QString& name() const { return layout_->name; }

    // Pipelines by name; the source is not owned and must outlive generation.
    void setDataSource(const QString& pipeline, DataSource* source);
    DataSource* dataSource(const QString& pipeline) const;

    // Handlers by the names the layout gives to events.
    void setHandler(const QString& name, Handler handler);
    void setHandlers(std::map<QString, Handler> handlers);

    // Components by name, for handlers and owners. ReportError when the name is unknown.
    Component& component(const QString& name) const;
    Element& element(const QString& name) const;
    bool isVisible(const QString& name) const { return component(name).visible; }
    // Takes effect from the next band laid out.
    void setVisible(const QString& name, bool visible);
    void setCaption(const QString& name, const QString& text);
    void setPicture(const QString& name, const QImage& picture);

    void setLocale(const QLocale& locale) { locale_ = locale; }
    const QLocale& locale() const { return locale_; }
    // The clock read once per generation for the print date and time.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // Device settings.
    void setDeviceType(DeviceType type) { deviceType_ = type; }
    DeviceType deviceType() const { return deviceType_; }
    void setOutputFileName(const QString& path) { outputFileName_ = path; }
    const QString& outputFileName() const { return outputFileName_; }
    void setShowPrintDialog(bool show) { showPrintDialog_ = show; }
    bool showPrintDialog() const { return showPrintDialog_; }
    void setAllowPrintToFile(bool allow) { allowPrintToFile_ = allow; }
    bool allowPrintToFile() const { return allowPrintToFile_; }

    // Lays the pages out: runs the before-print handler, reads the pipelines from their first
    // row, fires band and region handlers. Errors of handlers propagate.
    DocumentPtr generate();
    // The pages of the last generation (null before the first).
    DocumentPtr document() const { return document_; }

    // Generates and sends the pages to the device of deviceType. Returns false when the user
    // cancelled the print dialog. ReportError when the device fails, or for the printer when the
    // program has none (setPrinterDevice).
    bool print();
    bool print(DeviceType deviceType);
    // The device of every report's DeviceType::Printer, for the whole process.
    static void setPrinterDevice(PrinterDevice device);

    // Screen devices receive the pages of each screen generation (the viewer registers here).
    int addScreen(std::function<void(const DocumentPtr&)> screen);
    void removeScreen(int id);

    // Internal to generation: records a visibility change at the current layout position.
    // `before` marks changes made as a region starts, which belong after a page break there.
    struct VisibilityChange {
        Length at;
        bool before;
        Component* component;
        bool visible;
    };
    struct Mark {
        Length at = 0;
        bool before = false;
    };
    void setChangeLog(std::vector<VisibilityChange>* log, const Mark* mark) {
        changeLog_ = log;
        mark_ = mark;
    }

private:
    void index(Component& c);
    void indexBand(Band* band);
    void indexItems(std::vector<Item>& items);

    std::unique_ptr<Layout> layout_;
    std::map<QString, Component*> components_;  // upper-case names
    std::map<QString, DataSource*> sources_;    // upper-case names
    std::map<QString, Handler> handlers_;
    QLocale locale_;
    std::function<QDateTime()> clock_;
    DeviceType deviceType_ = DeviceType::Screen;
    QString outputFileName_;
    bool showPrintDialog_ = true;
    bool allowPrintToFile_ = true;
    DocumentPtr document_;
    std::map<int, std::function<void(const DocumentPtr&)>> screens_;
    int nextScreen_ = 1;
    std::vector<VisibilityChange>* changeLog_ = nullptr;
    const Mark* mark_ = nullptr;

    friend class Generator;
};

}  // namespace rpt
