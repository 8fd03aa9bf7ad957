/*
 * Checks three widget routines. HabilitaControles locks or unlocks every control under a widget,
 * recursing into containers. OrdenaControlesPorTag lines up a parent's visible children from the
 * left in the order of their "Tag" property. ForcaJanelaPrimeiroPlano brings a window to the
 * front.
 */
#include "common/U_VANTO7.h"

#include "testkit/QtPrint.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace pistagem::common;

TEST(HabilitaControles, LocksEditsAndDisablesTheRestRecursively)
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* button = new QPushButton(&form);
    auto* group = new QGroupBox(&form);
    auto* radio = new QRadioButton(group);
    auto* inner = new QLineEdit(group);
    auto* check = new QCheckBox(group);
    auto* date = new QDateEdit(&form);
    auto* spin = new QSpinBox(&form);
    auto* memo = new QTextEdit(&form);
    auto* tool = new QToolButton(&form);
    auto* label = new QLabel(&form);
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);

    // Locking makes plain line edits read-only but leaves them enabled, and the same goes for the
    // one inside the group box. Every other control listed is disabled, while the form, the group
    // box and the label stay enabled.
    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(inner->isReadOnly());
    for (QWidget* w : std::initializer_list<QWidget*> { button, radio, check, date, spin, memo, tool })
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(group->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    // A spin box's own line edit is part of the control, not a field.
    EXPECT_FALSE(spin->findChild<QLineEdit*>()->isReadOnly());
    // An editable combo's own editor is also left writable, because the combo itself is handled as
    // the control.
    EXPECT_FALSE(combo->lineEdit()->isReadOnly());

    // Unlocking reverses both effects on the same controls, so a form can be toggled back and
    // forth.
    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(inner->isReadOnly());
    for (QWidget* w : std::initializer_list<QWidget*> { button, radio, check, date, spin, memo, tool })
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
}

TEST(OrdenaControlesPorTag, HiddenControlsLeaveNoGap)
{
    QWidget bar;
    QList<QWidget*> b;
    const int widths[] = { 30, 40, 50, 60 };
    for (int i = 0; i < 4; ++i) {
        auto* w = new QToolButton(&bar);
        w->setGeometry(200 + i, 5, widths[i], 20);
        b << w;
    }
    // Tags given out of creation order: 2, 0, 3, 1
    b[0]->setProperty("Tag", 2);
    b[1]->setProperty("Tag", 0);
    b[2]->setProperty("Tag", 3);
    b[3]->setProperty("Tag", 1);
    b[3]->hide();
    OrdenaControlesPorTag(&bar);
    // Visible buttons are packed from x 0 in Tag order, and each keeps its y. Tag 0 (b[1], width
    // 40) sits at 0, Tag 2 (b[0], width 30) at 40, and Tag 3 (b[2]) at 40 + 30 = 70. The hidden
    // Tag 1 button takes no width.
    EXPECT_EQ(b[1]->x(), 0);
    EXPECT_EQ(b[3]->x(), 203); // hidden: kept where it was
    EXPECT_EQ(b[0]->x(), 40);
    EXPECT_EQ(b[2]->x(), 70);
    EXPECT_EQ(b[0]->y(), 5);

    // A Tag out of range stays; an untagged control counts as Tag 0.
    auto* extra = new QToolButton(&bar);
    extra->setGeometry(500, 0, 10, 10);
    extra->setProperty("Tag", 99);
    auto* untagged = new QLabel(&bar);
    untagged->setGeometry(300, 0, 15, 10);
    // A second pass with a Tag 99 button and an untagged label leaves the Tag 99 button unmoved,
    // and b[1] still starts the row.
    OrdenaControlesPorTag(&bar);
    EXPECT_EQ(extra->x(), 500);
    EXPECT_EQ(b[1]->x(), 0);
}

TEST(ForcaJanelaPrimeiroPlano, RestoresAndActivates)
{
    QWidget w;
    w.resize(100, 100);
    w.showMinimized();
    // A minimized window comes back restored and active, and the call reports true. It also
    // reports true when the window is already in front, and false for a null widget.
    EXPECT_TRUE(ForcaJanelaPrimeiroPlano(&w));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isActiveWindow());
    EXPECT_TRUE(ForcaJanelaPrimeiroPlano(&w)); // already in front
    EXPECT_FALSE(ForcaJanelaPrimeiroPlano(nullptr));
}
