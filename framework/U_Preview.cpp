/*
 * Builds and drives the report preview window. The constructor styles the tool bar, draws the
 * button pictures, sets up the page box and the viewer, and wires each button, menu action and
 * viewer signal to the handler methods below through guarded connections. An event filter on the
 * page box makes it the viewer's keyboard control: its first entry in a showing runs the report,
 * its keys scroll or turn pages, and Enter or leaving it moves the viewer to the typed page. Page
 * changes in the viewer are written back into the box, so the two stay in step.
 */
#include "framework/U_Preview.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <stdexcept>

#include "framework/SpeedButtons.h"
#include "platform/reports/Printer.h"
#include "platform/reports/Report.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextFit.h"

// Set by the print form's Preview to the window it shows; the destructor clears it only while it
// still names that window.
TF_Preview* F_Preview = nullptr;

namespace {

// The same navy as the speed button captions, used for the page arrows.
const QColor kNavy(0, 0, 128);

// The exit door: a frame with the door swung open towards the viewer.
QPixmap doorPicture() {
    QPixmap pixmap(16, 16);
    // A new QPixmap's contents are undefined, so it is filled transparent before drawing, or the
    // unpainted corners would show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(3, 1, 10, 14);  // the door frame
    // The leaf shares the frame's left edge; its right edge starts at y 3, below the frame top at
    // y 1, so it reads as swung outwards.
    QPainterPath leaf;
    leaf.moveTo(3, 1);
    leaf.lineTo(9, 3);
    leaf.lineTo(9, 15);
    leaf.lineTo(3, 15);
    leaf.closeSubpath();
    p.setBrush(QColor(160, 90, 40));
    p.drawPath(leaf);
    p.setPen(QColor(250, 210, 60));
    p.drawPoint(8, 9);  // the handle
    return pixmap;
}

// A printer with a sheet coming out of it.
QPixmap printerPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);  // paper in the tray
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(1, 6, 13, 6);  // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 5);  // printed sheet
    p.setPen(QColor(0, 160, 0));
    p.drawPoint(12, 8);  // the power light
    return pixmap;
}

// Page arrows, 16 x 15: a triangle pointing left or right, with a bar for first and last.
QPixmap arrowPicture(bool towardsEnd, bool withBar) {
    // The triangles run from y 2 to 13, so their tip at y 7.5 sits in the middle of the 15-pixel
    // height.
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Antialiasing smooths the slanted triangle edges at this small size.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    QPolygonF triangle;
    if (towardsEnd)
        triangle << QPointF(5, 2) << QPointF(12, 7.5) << QPointF(5, 13);
    else
        triangle << QPointF(11, 2) << QPointF(4, 7.5) << QPointF(11, 13);
    p.drawPolygon(triangle);
    // The bar stands beyond the tip and spans the triangle's height (y 2 to 13): x 12 to 14 for
    // the last page, x 2 to 4 for the first.
    if (withBar) p.drawRect(towardsEnd ? QRectF(12, 2, 2, 11) : QRectF(2, 2, 2, 11));
    return pixmap;
}

// The zoom list's items and what each sets on the viewer; 0 is a zoom setting.
struct ZoomItem {
    const char* text;
    rpt::Viewer::ZoomSetting setting;
    int percent;
};
// "Tamanho Normal" and "100%" both give 100 percent.
const ZoomItem kZoomItems[] = {
    {"Largura da Página", rpt::Viewer::ZoomSetting::PageWidth, 0},
    {"Página Inteira", rpt::Viewer::ZoomSetting::WholePage, 0},
    {"Tamanho Normal", rpt::Viewer::ZoomSetting::Percentage, 100},
    {"10%", rpt::Viewer::ZoomSetting::Percentage, 10},
    {"25%", rpt::Viewer::ZoomSetting::Percentage, 25},
    {"50%", rpt::Viewer::ZoomSetting::Percentage, 50},
    {"75%", rpt::Viewer::ZoomSetting::Percentage, 75},
    {"100%", rpt::Viewer::ZoomSetting::Percentage, 100},
    {"150%", rpt::Viewer::ZoomSetting::Percentage, 150},
};

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent) {
    rpt::installPrinter();  // the module's windows print on the printer
    Ui::F_Preview::setupUi(this);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    // Exit and print get the shared style and are then made 50 high; setFixedSize after
    // styleSpeedButton overrides its 65 x 26 so the picture fits above the caption.
    for (QToolButton* button : {B_Sair, B_Imprime}) {
        styleSpeedButton(button);
        button->setFixedSize(65, 50);
    }
    // The four page arrows get the flat, focusless look but show the picture only, with neither
    // the shared font nor the caption colour.
    for (QToolButton* button : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    drawButtonPictures();

    QFont boxFont(QStringLiteral("MS Sans Serif"));
    boxFont.setPixelSize(13);
    boxFont.setBold(true);
    NumEdit1->setFont(boxFont);
    NumEdit1->setAlignment(Qt::AlignCenter);
    // No decimals: the box holds whole page numbers, and it starts at page 1.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    // Focus and key events of the box pass through eventFilter before the box sees them.
    NumEdit1->installEventFilter(this);

    ppViewer1->setDeadSpace(30);
    ppViewer1->setZoomSetting(rpt::Viewer::ZoomSetting::PageWidth);
    // FormShow puts the zoom list back to its first item with signals blocked, so the viewer keeps
    // the PageWidth zoom set here until the user picks another.
    ppViewer1->viewport()->setBackgroundRole(QPalette::Dark);  // button shadow around the page

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(Imprime1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Irparapgina1);
    PopupMenu1->addAction(Zoom1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Sair1);
    addActions({Imprime1, Irparapgina1, Zoom1, Sair1});  // shortcuts act anywhere in the window
    // Right clicks emit customContextMenuRequested with a position in this window's coordinates,
    // which the lambda maps to the screen for popup.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // The handlers are connected only after every widget is set up, so the setup above does not
    // run them.
    bindHandlers();
    pui::fitTextsToControls(this);
}

TF_Preview::~TF_Preview() {
    if (::F_Preview == this) ::F_Preview = nullptr;
}

// Every lambda drops the signal's arguments and passes the emitting widget as sender, matching the
// handlers' form.
void TF_Preview::bindHandlers() {
    using pui::connectGuarded;
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(B_Imprime); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this,
                   [this] { SpeedButton3Click(SpeedButton3); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this,
                   [this] { SpeedButton4Click(SpeedButton4); });
    connectGuarded(SpeedButton5, &QToolButton::clicked, this,
                   [this] { SpeedButton5Click(SpeedButton5); });
    connectGuarded(SpeedButton6, &QToolButton::clicked, this,
                   [this] { SpeedButton6Click(SpeedButton6); });
    // currentIndexChanged also fires for changes made by code; FormShow blocks it while resetting
    // the list.
    connectGuarded(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
                   [this] { AdrockComboBox1Change(AdrockComboBox1); });
    connectGuarded(ppViewer1, &rpt::Viewer::pageChanged, this,
                   [this] { ppViewer1PageChange(ppViewer1); });
    connectGuarded(ppViewer1, &rpt::Viewer::statusChanged, this,
                   [this] { ppViewer1StatusChange(ppViewer1); });
    connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(Imprime1); });
    connectGuarded(Irparapgina1, &QAction::triggered, this,
                   [this] { Irparapgina1Click(Irparapgina1); });
    connectGuarded(Zoom1, &QAction::triggered, this, [this] { Zoom1Click(Zoom1); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(Sair1); });
    pui::onExit(NumEdit1, [this] { NumEdit1Exit(NumEdit1); });
}

void TF_Preview::drawButtonPictures() {
    B_Sair->setIcon(doorPicture());
    B_Imprime->setIcon(printerPicture());
    SpeedButton3->setIcon(arrowPicture(false, true));
    SpeedButton4->setIcon(arrowPicture(false, false));
    SpeedButton5->setIcon(arrowPicture(true, false));
    SpeedButton6->setIcon(arrowPicture(true, true));
    for (QToolButton* button : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        button->setIconSize(QSize(16, 15));
}

void TF_Preview::Execute(rpt::Report& report) {
    ppViewer1->setReport(&report);
    // exec blocks until the window closes, so the report stays bound for the whole showing.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    ppViewer1->setReport(nullptr);  // the caller may free the report before the window
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring from minimized; only
    // Qt's own show starts a new showing.
    if (event->spontaneous()) return;
    // Cleared so that the focus given on the next line counts as a fresh entry into the page box.
    pageBoxEntered_ = false;
    NumEdit1->setFocus();  // every showing starts in the page box, which generates the report
    pui::guarded(this, [this] { FormShow(this); });
}

bool TF_Preview::isMenuShortcut(const QKeyEvent* event) const {
    // The pressed combination, modifiers included, is compared with each menu action's primary
    // shortcut.
    const QKeySequence pressed(event->keyCombination());
    for (const QAction* action : {Imprime1, Irparapgina1, Zoom1, Sair1})
        if (action->shortcut() == pressed) return true;
    return false;
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    // Events of other watched objects go to the base filter untouched.
    if (watched != NumEdit1) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // Re-activation of the window gives the focus back without a new entry.
            if (!pageBoxEntered_) {
                pageBoxEntered_ = true;
                pui::guarded(NumEdit1, [this] { NumEdit1Enter(NumEdit1); });
            }
            break;
        case QEvent::FocusOut:
            // Focus losses that do not count as leaving keep the flag set, so the FocusIn that
            // follows them runs no new entry.
            if (pui::isExitFocusOut(static_cast<QFocusEvent*>(event))) pageBoxEntered_ = false;
            break;
        case QEvent::ShortcutOverride:
            // The edit would keep Ctrl+Z for itself (undo); the window's menu comes first.
            if (isMenuShortcut(static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::KeyPress: {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            int key = keyEvent->key();
            // After the handler the filter returns through the base class, so the box still gets
            // the key and edits its text.
            pui::guarded(NumEdit1, [&] { NumEdit1KeyDown(NumEdit1, key, keyEvent->modifiers()); });
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::FormShow(QObject*) {
    // Lets the next entry into the page box run the report again for this showing.
    Executed = false;
    // Blocked so the reset does not reach AdrockComboBox1Change, which would also change the zoom
    // and move the focus.
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::NumEdit1Enter(QObject*) {
    // Runs the report at most once per showing, and not at all when no report is bound.
    if (Executed || !ppViewer1->report()) return;
    ppViewer1->report()->print();
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject*) {
    const QLocale locale;
    // The value is formatted with up to 15 significant digits and read back as an int; the same
    // locale formats and parses, so 1234 shown with a group separator still reads as 1234. A value
    // such as 1e15 turns into "1e+15", which is not an int, and the method throws.
    const QString text = locale.toString(NumEdit1->Value(), 'g', 15);
    bool isInteger = false;
    const int page = locale.toInt(text, &isInteger);
    if (!isInteger)
        throw std::runtime_error(
            QStringLiteral("'%1' não é um número de página válido.").arg(text).toStdString());
    ppViewer1->gotoPage(page);
    // A page beyond the report's (or before its first) shows the nearest one; the box says
    // which, even when that page was already on screen and nothing changed.
    if (ppViewer1->pageCount() > 0) NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // bottom is the scroll value that brings the page's lower edge to the foot of the viewer.
    const int bottom = ppViewer1->verticalRange() - ppViewer1->clientHeight();
    // The keypad flag is masked off so Ctrl with the keypad Home or End counts; Ctrl with Shift or
    // Alt does not.
    const bool ctrlAlone = (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            NumEdit1Exit(sender);
            break;
        case Qt::Key_PageUp:
            if (vertical->value() == 0) {
                ppViewer1->priorPage();
                // The range is read again after priorPage rather than reusing bottom, because the
                // prior page's height may differ.
                vertical->setValue(ppViewer1->verticalRange() - ppViewer1->clientHeight());
            } else {
                // Ten single steps a press: with a single step of 20, PageUp scrolls 200 up.
                vertical->setValue(vertical->value() - 10 * vertical->singleStep());
            }
            break;
        case Qt::Key_PageDown:
            // The page turns only at exactly bottom; a value one short scrolls instead.
            if (vertical->value() == bottom) {
                ppViewer1->nextPage();
                vertical->setValue(0);
            } else {
                vertical->setValue(vertical->value() + 10 * vertical->singleStep());
            }
            break;
        case Qt::Key_End:
            if (ctrlAlone)
                ppViewer1->lastPage();
            else
                vertical->setValue(bottom);
            break;
        case Qt::Key_Home:
            if (ctrlAlone)
                ppViewer1->firstPage();
            else
                vertical->setValue(0);
            break;
        case Qt::Key_Left:
            horizontal->setValue(horizontal->value() - horizontal->singleStep());
            break;
        case Qt::Key_Up:
            vertical->setValue(vertical->value() - vertical->singleStep());
            break;
        case Qt::Key_Right:
            horizontal->setValue(horizontal->value() + horizontal->singleStep());
            break;
        case Qt::Key_Down:
            vertical->setValue(vertical->value() + vertical->singleStep());
            break;
        default:
            break;
    }
}

void TF_Preview::ppViewer1PageChange(QObject*) {
    // Keeps the box in step with pages turned by the buttons, the keys or gotoPage.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*) {
    L_Status->setText(ppViewer1->status());
}

void TF_Preview::SpeedButton3Click(QObject*) {
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click(QObject*) {
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click(QObject*) {
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click(QObject*) {
    ppViewer1->lastPage();
}

void TF_Preview::AdrockComboBox1Change(QObject*) {
    const QString chosen = AdrockComboBox1->currentText();
    // The entry whose text matches sets the zoom; a text with no entry leaves the zoom as it is.
    for (const ZoomItem& item : kZoomItems) {
        if (chosen != QString::fromUtf8(item.text)) continue;
        if (item.setting == rpt::Viewer::ZoomSetting::Percentage)
            ppViewer1->setZoomPercentage(item.percent);
        else
            ppViewer1->setZoomSetting(item.setting);
    }
    // The focus goes back to the page box so the keys drive the viewer again.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick(QObject*) {
    // Prints through the viewer, not through the report's own print() as NumEdit1Enter does.
    ppViewer1->print();
}

void TF_Preview::B_SairClick(QObject*) {
    close();
}

void TF_Preview::Imprime1Click(QObject*) {
    // Menu items click the buttons, so both reach the same guarded handler.
    B_Imprime->click();
}

void TF_Preview::Irparapgina1Click(QObject*) {
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::Zoom1Click(QObject*) {
    AdrockComboBox1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::Sair1Click(QObject*) {
    B_Sair->click();
}

void TF_Preview::SpeedButton1Click(QObject*) {
    // Prints through the viewer, as B_ImprimeClick does.
    ppViewer1->print();
}

void TF_Preview::SpeedButton2Click(QObject*) {
    // Closes the window, as B_SairClick does.
    close();
}
