// Controls whose texts do not fit at the platform's fonts grow, keep their place and push what
// stands to their right along; the window grows with them.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "platform/ui/TextFit.h"

namespace {

TEST(TextFit, ControlsGrowToTheirTextsInPlaceAndPushTheirRowAlong) {
    QDialog window;
    window.setFixedSize(200, 100);
    auto* caption = new QLabel(QString::fromUtf8("Listar Somente Grupos do Tipo"), &window);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setGeometry(130, 5, 60, 16);
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("Iniciado"), QString::fromUtf8("Largura da Página")});
    list->setGeometry(5, 30, 60, 21);
    auto* box = new QLineEdit(&window);
    box->setGeometry(70, 30, 50, 21);
    auto* upper = new QRadioButton(QString::fromUtf8("&Maiúsculas"), &window);
    upper->setGeometry(125, 30, 40, 16);
    auto* same = new QRadioButton(QString::fromUtf8("&Idêntico"), &window);  // stacked below
    same->setGeometry(125, 46, 40, 16);
    auto* button = new QToolButton(&window);
    button->setText(QStringLiteral("Selecionar &Tudo"));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(65, 26);
    button->move(5, 70);
    ASSERT_EQ(pui::clippedTexts(&window).size(), 5);

    pui::fitTextsToControls(&window);
    EXPECT_TRUE(pui::clippedTexts(&window).isEmpty());
    // What the user reads fits, measured by the fonts alone.
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
    EXPECT_LT(list->fontMetrics().horizontalAdvance(QString::fromUtf8("Largura da Página")),
              list->width() - 20);
    EXPECT_LT(button->fontMetrics().horizontalAdvance(QStringLiteral("Selecionar Tudo")),
              button->width());
    // A right-aligned caption keeps its right edge; the others their left.
    EXPECT_EQ(caption->geometry().right(), 189);
    EXPECT_EQ(list->pos(), QPoint(5, 30));
    EXPECT_EQ(button->pos(), QPoint(5, 70));
    // The row keeps its gaps; the radio below moves with the one beside the list.
    EXPECT_EQ(box->x() - list->geometry().right(), 6);  // 5 pixels between
    EXPECT_EQ(upper->x() - box->geometry().right(), 6);
    EXPECT_EQ(same->x(), upper->x());
    EXPECT_EQ(box->width(), 50);
    // The window holds everything, and is still of a fixed size.
    EXPECT_GE(window.width(), std::max(upper->geometry().right(), same->geometry().right()) + 1);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.height(), 100);
}

TEST(TextFit, ControlsThatFitKeepTheirSizes) {
    QDialog window;
    window.setFixedSize(300, 100);
    auto* caption = new QLabel(QStringLiteral("Zoom"), &window);
    caption->setGeometry(10, 10, 100, 16);
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("10%"), QStringLiteral("25%")});
    list->setGeometry(10, 40, 124, 21);
    pui::fitTextsToControls(&window);
    EXPECT_EQ(caption->geometry(), QRect(10, 10, 100, 16));
    EXPECT_EQ(list->geometry(), QRect(10, 40, 124, 21));
    EXPECT_EQ(window.size(), QSize(300, 100));
}

}  // namespace
