/*
 * Sets up the single-form window: the exit button on the tool bar, a sizeable dialog border, black
 * captions, a context menu holding the exit action, and a key preview that feeds the Enter rule.
 * The creation handler waits for Create() or the first showEvent, so that virtual dispatch reaches
 * a derived window, and created_ keeps it to one run. The exit button and the exit action both end
 * in close(); the action clicks the button, so an override of B_SairClick also sees it.
 */
#include "framework/C_Form5.h"

#include <QShowEvent>
#include <QToolButton>
#include <utility>

#include "framework/EnterRule.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyPreview.h"

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    Ui::F_Single_Form5::setupUi(this);
    addToToolBar(B_Sair);
    // The base fixed the window's size; both limits are reset so that this window can be resized.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // sizeable border
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette palette = this->palette();
    // The base made the captions white for its tool bar strip; this window's own texts go back to
    // black.
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    PopupMenu3->addAction(Sair1);
    addAction(Sair1);  // its shortcut acts wherever the focus is in the window
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, PopupMenu3,
            [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });

    pui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });
    pui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(Sair1); });
    new pui::KeyPreview(this, [this](QObject* sender, int& key) { FormKeyPress(sender, key); });
}

TF_Single_Form5::~TF_Single_Form5() {
    pui::guarded(this, [this] { FormDestroy(this); });
}

void TF_Single_Form5::Create() {
    // std::exchange returns the old flag and sets it, so a second call, from showEvent or from the
    // creator, does nothing.
    if (std::exchange(created_, true)) return;
    FormCreate(this);
}

void TF_Single_Form5::showEvent(QShowEvent* event) {
    // Not at the first polish: fitting the texts to their controls polishes the window while
    // the base constructors still run, when only the base's handler could be called.
    if (!created_) pui::guarded(this, [this] { Create(); });
    TF_Global_Form5::showEvent(event);
    // Only a show the program asks for runs FormShow; a show that comes from the window system
    // does not.
    if (!event->spontaneous()) pui::guarded(this, [this] { FormShow(this); });
}

void TF_Single_Form5::FormCreate(QObject*) {
    pui::Application::instance().processMessages();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, int& key) {
    applyEnterRule(this, key);
}

void TF_Single_Form5::B_SairClick(QObject*) {
    close();
}

void TF_Single_Form5::Sair1Click(QObject*) {
    B_Sair->click();
}
