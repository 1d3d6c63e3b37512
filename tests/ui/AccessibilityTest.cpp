// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a user reaches with the keyboard, and the pictures of the main
// window, have a German name that a screen reader announces.
#include "DataFixture.h"
#include "MainFixture.h"

#include "platform/Label.h"
#include "platform/SpinEdit.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QMainWindow>
#include <QWidget>

namespace {

// An empty result covers two cases, no interface at all and a name made only of whitespace, so a
// single isEmpty() check in a caller catches both.
QString announced(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

} // namespace

// Searches the dialog's whole widget tree instead of a fixed list, so a control added later is
// checked without touching this test.
TEST_F(DataFixture, EveryControlTheKeyboardReachesHasAName)
{
    const QList<QWidget *> widgets = dialog.window()->findChildren<QWidget *>();
    int reachable = 0;
    for (QWidget *w : widgets) {
        // The TabFocus bit is also part of StrongFocus and WheelFocus, so the mask accepts all
        // three. ClickFocus lacks that bit and is compared as a whole value. What remains to be
        // skipped is NoFocus.
        if (!(w->focusPolicy() & Qt::TabFocus) && w->focusPolicy() != Qt::ClickFocus)
            continue;
        ++reachable;
        EXPECT_FALSE(announced(w).isEmpty()) << w->metaObject()->className() << " has no name";
    }
    // The button, four radio items and three fields at least.
    EXPECT_GE(reachable, 8);
    // Two exact names, because the loop above would also accept a wrong name as long as it is not
    // empty.
    EXPECT_EQ(announced(dialog.ExNull.lineEdit()), "Startpunkt in m");
    EXPECT_EQ(announced(dialog.Bfertig.button()), "fertig");
}

TEST_F(DataFixture, ThePicturesOfTheMainWindowHaveNames)
{
    // A braced list needs one element type, so each address is cast to the common base first.
    for (const platform::Control *c : {static_cast<const platform::Control *>(&mainform.IGraph),
                                       static_cast<const platform::Control *>(&mainform.IAutos),
                                       static_cast<const platform::Control *>(&mainform.Auto1),
                                       static_cast<const platform::Control *>(&mainform.Auto2)})
        EXPECT_FALSE(announced(c->widget()).isEmpty());
}

namespace {

// Returns a value, so it cannot use ASSERT_NE, which needs a void function. It records the failure
// and still returns null; a caller that goes on to use the pointer has to stop the test itself.
QAccessibleInterface *accessibleOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr);
    return iface;
}

} // namespace

// The interface is fetched once and asked again after each menu choice, so the name has to follow
// the vehicle shown and must not be fixed when the interface is made.
TEST_F(DataFixture, ThePanelTellsWhichVehicleIsShown)
{
    oeffnen();
    QAccessibleInterface *panel = accessibleOf(dialog.PFahrzeug.widget());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(QAccessible::Name), "Daten von Fahrzeug 1:");

    waehle(dialog.DatenfrFahrzeug21);
    EXPECT_EQ(panel->text(QAccessible::Name), "Daten von Fahrzeug 2:");
    waehle(dialog.DatenfrFahrzeug11);
    EXPECT_EQ(panel->text(QAccessible::Name), "Daten von Fahrzeug 1:");
}

// Role and name are checked against each label's own caption. simplified() trims the ends and
// turns each inner run of whitespace into one space, so a caption "a  b " has to be announced as
// "a b".
TEST_F(DataFixture, LabelsAreStaticTextsNamedByTheirCaptions)
{
    for (const platform::Label *label :
         {&dialog.LHeader, &dialog.LStartpunkt, &mainform.LTitel, &mainform.Label1, &mainform.Label2,
          &mainform.Label3, &mainform.Label4, &mainform.Label5}) {
        QAccessibleInterface *iface = accessibleOf(label->widget());
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::StaticText) << label->caption().toStdString();
        EXPECT_EQ(iface->text(QAccessible::Name), label->caption().simplified());
    }
    // Fixed texts as well, since the loop would pass if caption and name were both empty.
    EXPECT_EQ(accessibleOf(dialog.LHeader.widget())->text(QAccessible::Name),
              "Festlegung der Bewegungsgrößen:");
    EXPECT_EQ(accessibleOf(mainform.Label1.widget())->text(QAccessible::Name),
              "geschrieben von Olmvester Pirnhalde");
}

// One row of the parameter table: which field, and the range and step it has to report.
struct Feld
{
    // A pointer to member, because the table is built before any dialog exists; each test applies
    // it to the dialog of its own fixture.
    platform::SpinEdit TDataForm::*edit;
    int minimum, maximum, schritt;
};

class SpinFieldAccessibilityTest : public DataFixture, public ::testing::WithParamInterface<Feld>
{
};

TEST_P(SpinFieldAccessibilityTest, TellsValueRangeAndStep)
{
    // Member access binds tighter than .*, so this reads dialog.*(GetParam().edit).
    platform::SpinEdit &edit = dialog.*GetParam().edit;
    QAccessibleInterface *iface = accessibleOf(edit.lineEdit());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    QAccessibleValueInterface *value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), GetParam().minimum);
    EXPECT_EQ(value->maximumValue().toInt(), GetParam().maximum);
    EXPECT_EQ(value->minimumStepSize().toInt(), GetParam().schritt);

    // The value is the one the program reads, unlimited; setting it limits.
    edit.setText("2000");
    // 2000 lies above all three maxima (1000, 500 and 50), so getting it back shows that reading
    // does not clamp. Writing -5 then has to end at the minimum, 0.
    EXPECT_EQ(value->currentValue().toInt(), 2000);
    value->setCurrentValue(-5);
    EXPECT_EQ(edit.text(), "0");

    // The text stays readable and editable as a line edit's.
    ASSERT_NE(iface->textInterface(), nullptr);
    ASSERT_NE(iface->editableTextInterface(), nullptr);
    edit.setText("42");
    // The end offset is exclusive, so characterCount() takes in the last character.
    EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()), "42");
    EXPECT_EQ(iface->text(QAccessible::Name), edit.lineEdit()->accessibleName());
    EXPECT_TRUE(iface->state().editable);
}

// The test's 2000 and -5 must stay outside every range listed here; a field with a maximum of 2000
// or more would no longer show that reading is unlimited.
INSTANTIATE_TEST_SUITE_P(Felder, SpinFieldAccessibilityTest,
                         ::testing::Values(Feld{&TDataForm::ExNull, 0, 1000, 10},
                                           Feld{&TDataForm::EvNull, 0, 500, 10},
                                           Feld{&TDataForm::EaNull, 0, 50, 1}));

TEST_F(DataFixture, TheMenuSpacerIsReadAsAnEmptyItemWithoutACommand)
{
    oeffnen();
    QAccessibleInterface *bar = accessibleOf(dialog.Wahlmenu.bar());
    ASSERT_NE(bar, nullptr);
    // The two commands with the spacer between them, at index 1. The child(0), child(1) and
    // child(2) calls below rely on this count.
    ASSERT_EQ(bar->childCount(), 3);
    QAccessibleInterface *spacer = bar->child(1);
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->object(), dialog.N1.action());
    // A separator would be read as a line; the arrows stop on an item.
    EXPECT_EQ(spacer->role(), QAccessible::MenuItem);
    EXPECT_FALSE(spacer->state().invisible);
    EXPECT_EQ(spacer->text(QAccessible::Name), "leer");
    // Both having no action interface and having one with an empty list count as offering no
    // command. The null test must come first.
    EXPECT_TRUE(!spacer->actionInterface() || spacer->actionInterface()->actionNames().isEmpty());
    // Parent and child have to agree in both directions, or a reader that steps from the spacer to
    // its neighbours would lose its place.
    EXPECT_EQ(bar->indexOfChild(spacer), 1);
    EXPECT_EQ(spacer->parent(), bar);

    // The commands beside it are untouched, and so is the menu on screen.
    EXPECT_EQ(bar->child(0)->role(), QAccessible::MenuItem);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "Daten für Fahrzeug 1");
    EXPECT_EQ(bar->child(2)->text(QAccessible::Name), "Daten für Fahrzeug 2");
    // The caption on screen stays twelve spaces although the announced name is "leer", and a
    // non-empty geometry shows that the item still takes up room in the bar.
    EXPECT_EQ(dialog.N1.caption(), QString(12, QLatin1Char(' ')));
    EXPECT_FALSE(dialog.Wahlmenu.bar()->actionGeometry(dialog.N1.action()).isEmpty());
}

// Assistive technology pauses and resumes a run through the diagram's
// "press" action, exactly as a click on it does.
TEST_F(MainFixture, TheDiagramsPressActionDoesWhatAClickDoes)
{
    setzeEntwurfsgroesse();
    QAccessibleInterface *graph = accessibleOf(mainform.IGraph.widget());
    ASSERT_NE(graph, nullptr);
    QAccessibleActionInterface *actions = graph->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    const auto press = [actions] { actions->doAction(QAccessibleActionInterface::pressAction()); };
    const auto click = [this] {
        QTest::mouseClick(mainform.IGraph.widget(), Qt::LeftButton, {}, QPoint(200, 200));
    };

    press(); // no run yet: nothing happens
    EXPECT_FALSE(zustand.Laeuft);
    EXPECT_FALSE(mainform.Timer1.enabled());

    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    starte();
    takte(2);
    press();
    // A pause stops the timer but leaves the run marked as going, which is how it differs from the
    // state before the start.
    EXPECT_TRUE(zustand.Laeuft);
    EXPECT_FALSE(mainform.Timer1.enabled());
    // The sequence press, click, click, press lets each way pause once and resume once, and each
    // undo the other.
    click();
    EXPECT_TRUE(mainform.Timer1.enabled());
    click();
    EXPECT_FALSE(mainform.Timer1.enabled());
    press();
    EXPECT_TRUE(mainform.Timer1.enabled());
    // Still the two ticks from takte(2): pausing and resuming must not advance the run.
    EXPECT_EQ(zustand.Takt, 2);

    // The other pictures offer no press: clicking them does nothing.
    QAccessibleInterface *strip = accessibleOf(mainform.IAutos.widget());
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->actionInterface() &&
                 strip->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

namespace {

// Adds iface and everything below it to the list, parents before children. The contains() check
// ends the recursion if a node comes up again and lets two calls share one list without
// duplicates.
void collect(QAccessibleInterface *iface, QList<QAccessibleInterface *> &all)
{
    if (!iface || all.contains(iface))
        return;
    all.append(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), all);
}

} // namespace

// Screen readers ask every text they find for its pieces at any offset.
// Only the three fields hand out a text, and each answers at once for the
// texts that made Qt's own search loop.
TEST_F(DataFixture, EveryTextHandedOutAnswersForAnyOffsetAndBoundary)
{
    oeffnen();
    QList<QAccessibleInterface *> all;
    collect(accessibleOf(mainform.window()), all);
    collect(accessibleOf(dialog.window()), all);
    QStringList withText;
    for (QAccessibleInterface *iface : all) {
        QAccessibleTextInterface *text = iface->textInterface();
        if (!text)
            continue;
        withText << iface->text(QAccessible::Name);
        // interface_cast() returns a void pointer, so the cast must name exactly the interface
        // type that was asked for.
        auto *edit = static_cast<QAccessibleEditableTextInterface *>(
            iface->interface_cast(QAccessible::EditableTextInterface));
        ASSERT_NE(edit, nullptr);
        for (const QString sample : {"5", "-", "+", " ", "12 ", ""}) {
            // Replaces the whole text, with -1 standing for its end, so nothing of the previous
            // sample is left; the next line confirms it.
            edit->replaceText(0, -1, sample);
            ASSERT_EQ(text->text(0, -1), sample);
            // Goes one step past both ends on purpose: for "12 ", with three characters, the
            // offsets run from -1 to 4.
            for (int offset = -1; offset <= sample.size() + 1; ++offset)
                for (auto type :
                     {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                      QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                    // Preset to a value that is no offset. If a call leaves both alone, or sets
                    // both to -1, end - start is 0 and the expected text is empty. With start 0
                    // and end 2, "12 " has to give "12".
                    int start = -2;
                    int end = -2;
                    const QString at = text->textAtOffset(offset, type, &start, &end);
                    EXPECT_EQ(at, sample.mid(std::max(start, 0), end - start));
                    // The results are not compared; these two calls only have to return.
                    text->textBeforeOffset(offset, type, &start, &end);
                    text->textAfterOffset(offset, type, &start, &end);
                }
        }
    }
    // Sorted so that the order of the tree walk does not matter. The exact list also fails if a
    // fourth node hands out a text.
    withText.sort();
    EXPECT_EQ(withText,
              QStringList({"Anfangsgeschwindigkeit in m/s", "Beschleunigung in m/s²", "Startpunkt in m"}));
}
