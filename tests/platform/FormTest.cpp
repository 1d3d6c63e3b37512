// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitUntil.h"
#include "platform/Form.h"

#include <cmath>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Label.h"
#include "platform/Panel.h"

namespace {

using platform::Form;
using platform::Label;
using Align = platform::Control::Align;

// Checks how platform forms show, close, minimize, scale, filter keys and outlive or precede their
// controls. Most tests act through Form and Label and then compare what those report with the Qt
// window behind them. Fixtures build fresh forms for each test, and their member order matters,
// since the first form alive becomes the main one and controls need their form to exist. Tests
// that depend on the window system wait for exposure or activation before judging visibility,
// pixels or focus. boundsOf turns a control's four coordinates into one QRect, so that a single
// comparison covers them.
QRect boundsOf(const platform::Control &c)
{
    return QRect(c.left(), c.top(), c.width(), c.height());
}

// A main form and a second one, like the program's main window and dialog.
class TwoForms : public ::testing::Test
{
protected:
    // A fatal assertion here keeps the test body from running. The tests rest on main and other
    // having different roles, so a form surviving from an earlier test would make their results
    // meaningless.
    void SetUp() override
    {
        ASSERT_TRUE(main.isMainForm()) << "another form is still alive";
        ASSERT_FALSE(other.isMainForm());
        main.setBounds(20, 20, 300, 200);
        other.setBounds(400, 20, 200, 150);
    }
    // Declared before other and so constructed first, which is what gives it the main role SetUp
    // asks for. Swapping the two members would swap the roles.
    Form main;
    Form other;
};

TEST_F(TwoForms, ClosingAnotherFormOnlyHidesIt)
{
    main.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.window(), testkit::patienceMs));
    // Placed on the form before it closes: its bounds are read once more while the form is hidden,
    // which shows that closing keeps the controls.
    Label kept(other);
    kept.setBounds(5, 6, 7, 8);

    other.close();
    EXPECT_FALSE(other.visible());
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(boundsOf(kept), QRect(5, 6, 7, 8));

    other.show();
    EXPECT_TRUE(other.visible());
    // Position and width are still those from SetUp, so a closed form comes back where it was.
    EXPECT_EQ(other.left(), 400);
    EXPECT_EQ(other.width(), 200);
}

TEST_F(TwoForms, ClosingTheMainFormEndsTheMessageLoopWhileAnotherIsOpen)
{
    main.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.window(), testkit::patienceMs));

    QTimer closer;
    closer.setSingleShot(true);
    // Runs inside the message loop, since the timer can fire only once exec() below dispatches
    // events. A failed ASSERT_TRUE leaves just this lambda; main then stays open and the guard
    // ends the loop.
    QObject::connect(&closer, &QTimer::timeout, [this] {
        ASSERT_TRUE(other.visible());
        main.close();
    });
    closer.start(50);
    // Should the loop not end by itself, this ends it with another code.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // The guard is a local object, so a test that ends in time destroys it and no late exit(99)
    // reaches a later test.
    guard.start(20000);

    // Zero means that closing main ended the loop; 99 would mean the guard did.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(main.visible());
}

TEST_F(TwoForms, MinimizingTheMainFormTakesTheOthersAlong)
{
    // Never shown, so it tells restoring the forms that were visible apart from simply showing
    // every form.
    Form hiddenOne;
    main.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.window(), testkit::patienceMs));

    main.window()->showMinimized();
    // Checked without a wait: the other form has to be hidden by the time showMinimized() returns.
    EXPECT_FALSE(other.visible());
    EXPECT_FALSE(hiddenOne.visible());

    main.window()->showNormal();
    EXPECT_TRUE(other.visible());
    EXPECT_FALSE(hiddenOne.visible()) << "a form hidden before stays hidden";

    // Minimizing another form takes nobody along.
    other.window()->showMinimized();
    EXPECT_TRUE(main.visible());
}

// Showing a minimized form brings it back in the state it was minimized from.
class ShowMinimized : public TwoForms, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ShowMinimized, RestoresTheFormToItsStateBefore)
{
    const bool maximized = GetParam();
    main.show();
    maximized ? other.showMaximized() : other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.window(), testkit::patienceMs));
    // Qt's window states are flags, so a window can be minimized and maximized together. That is
    // how the earlier state can survive until show() is called again.
    other.window()->showMinimized();
    ASSERT_TRUE(other.window()->isMinimized());

    other.show();
    EXPECT_FALSE(other.window()->isMinimized());
    EXPECT_EQ(other.window()->isMaximized(), maximized);
    EXPECT_TRUE(other.visible());
}

// The lambda turns the parameter into the last part of the test name, WasNormal for false and
// WasMaximized for true, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(Form, ShowMinimized, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WasMaximized" : "WasNormal"; });

// Bounds and alignment are first checked on a form that has not been shown, where no layout pass
// from the window system can help, and then again after a resize of the visible window.
TEST(FormBounds, ReadBackAndLayOutTheClientAreaAtOnce)
{
    Form form;
    Label strip(form);
    strip.setBounds(0, 0, 130, 10);
    // Left alignment keeps the width of 130 but replaces the height of 10 by that of the client
    // area. The Client label gets what remains: 774 - 130 = 644 wide.
    strip.setAlign(Align::Left);
    Label rest(form);
    rest.setAlign(Align::Client);

    form.setBounds(237, 110, 774, 661);
    EXPECT_EQ(form.left(), 237);
    EXPECT_EQ(form.top(), 110);
    EXPECT_EQ(form.width(), 774);
    EXPECT_EQ(form.height(), 661);
    // Hidden, without a menu bar: the client area is the whole window.
    EXPECT_EQ(form.clientWidth(), 774);
    EXPECT_EQ(form.clientHeight(), 661);
    EXPECT_EQ(boundsOf(strip), QRect(0, 0, 130, 661));
    EXPECT_EQ(boundsOf(rest), QRect(130, 0, 644, 661));

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window(), testkit::patienceMs));
    // Resizes the Qt window directly, not through setBounds, so the form has to notice the change
    // by itself. The new size may arrive late, hence the wait; the rest is then 500 - 130 = 370
    // wide.
    form.window()->resize(500, 300);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return boundsOf(rest) == QRect(130, 0, 370, 300); }, testkit::patienceMs));
    // Compared again after the wait because the predicate yields only true or false, while this
    // reports the rectangles.
    EXPECT_EQ(boundsOf(rest), QRect(130, 0, 370, 300));
    EXPECT_EQ(boundsOf(strip), QRect(0, 0, 130, 300));
}

TEST(FormLook, ClientColourAndCaption)
{
    Form form;
    form.setCaption("      Vantrello");
    form.setClientColor(QColor(255, 255, 255));
    // The bounds include the frame: big enough that a window system's caption
    // and borders (Windows') leave a client area to look at.
    form.setBounds(0, 0, 200, 120);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window(), testkit::patienceMs));
    EXPECT_EQ(form.caption(), "      Vantrello");
    EXPECT_EQ(form.window()->windowTitle(), "      Vantrello");
    // Grabs the host widget rather than the window, so the picture holds the client area without a
    // frame. The middle is computed from the image's own size, which may differ from the widget's
    // on a scaled screen.
    const QImage client = form.hostWidget()->grab().toImage();
    ASSERT_FALSE(client.isNull());
    EXPECT_EQ(client.pixel(client.width() / 2, client.height() / 2), qRgb(255, 255, 255));
}

// ---------------------------------------------------------------- scaling

class FormScaling : public ::testing::Test
{
protected:
    // Sets up both font cases: card receives a font of its own at 35 pixels, while plain is left
    // to follow the form's 14.
    FormScaling()
    {
        QFont f = form.font();
        f.setPixelSize(14);
        form.setFont(f);
        card.setBounds(167, 207, 431, 246);
        QFont own = form.font();
        own.setPixelSize(35);
        card.setFont(own);
    }
    // Has to precede the labels, which are constructed on it; members are destroyed in reverse, so
    // the labels go first.
    Form form;
    Label card{form};
    Label plain{form};
};

TEST_F(FormScaling, NothingChangesAtTheDesignResolution)
{
    // The first and third arguments are equal, so the factor is 120 / 120 = 1. The bounds must
    // then stay put whatever height the installed font measures, even if it is not 16.
    form.scaleForScreen(120, 16, 120);
    EXPECT_EQ(form.font().pixelSize(), 14);
    EXPECT_EQ(boundsOf(card), QRect(167, 207, 431, 246));
    EXPECT_EQ(card.font().pixelSize(), 35);
}

TEST_F(FormScaling, ScalesTheFontThenTheControlsByTheMeasuredTextHeight)
{
    form.scaleForScreen(120, 16, 96);
    ASSERT_EQ(form.font().pixelSize(), 11); // 14 · 96 / 120 = 11.2
    EXPECT_EQ(plain.font().pixelSize(), 11) << "a control without a font of its own follows the window";
    const int h = QFontMetrics(form.font()).height();
    // With a measured height of 16 the factor would be one, and scaled bounds could not be told
    // from untouched ones.
    ASSERT_NE(h, 16);
    // v · h / 16 is a sixteenth exactly, so a double rounds it half up,
    // which for these positive edges is half away from zero.
    const auto edge = [h](int v) { return static_cast<int>(std::floor(v * double(h) / 16 + 0.5)); };
    // Edges are scaled and the size is their difference. If h were 12, the left edge 167 gives
    // 125.25, so 125, and the right edge 598 gives 448.5, so 449. The width is 324, where scaling
    // 431 alone would give 323.
    EXPECT_EQ(boundsOf(card),
              QRect(edge(167), edge(207), edge(167 + 431) - edge(167), edge(207 + 246) - edge(207)));
    EXPECT_EQ(card.font().pixelSize(), edge(35));
}

TEST_F(FormScaling, KeepsTheControlsWhenTheTextHeightComesOutAsDesigned)
{
    QFont probe = form.font();
    probe.setPixelSize(11);
    // Measuring the 11 pixel font first and passing its height as the designed one makes the
    // controls' factor exactly one on any machine, while the form's own font still shrinks from 14
    // to 11.
    const int h = QFontMetrics(probe).height();
    form.scaleForScreen(120, h, 96);
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(boundsOf(card), QRect(167, 207, 431, 246));
    EXPECT_EQ(card.font().pixelSize(), 35);
}

// ------------------------------------------------------------- key filter

class KeyFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.setBounds(30, 30, 200, 100);
        // The host widget is the Qt parent and deletes the edit, so the raw pointer needs no
        // delete.
        edit = new QLineEdit(form.hostWidget());
        edit->setGeometry(10, 10, 100, 25);
        shortcut = new QAction(form.window());
        shortcut->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
        // Being the action's parent is not enough: a shortcut works only once the action has been
        // added to a widget.
        form.window()->addAction(shortcut);
        QObject::connect(shortcut, &QAction::triggered, [this] { ++shortcuts; });
        // Returning true consumes the key. Releases pass through here as well, so only presses are
        // counted and one keyClick adds one. The modifiers are not looked at.
        form.setKeyFilter([this](QKeyEvent *e) {
            if (e->type() == QEvent::KeyPress)
                ++presses;
            const bool ours = e->key() == Qt::Key_A || (consumeAltF && e->key() == Qt::Key_F);
            return ours;
        });
        form.show();
        // Keyboard focus and window shortcuts both depend on the window being active, so this has
        // to come before setFocus().
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.window(), testkit::patienceMs));
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, testkit::patienceMs));
    }
    Form form;
    QLineEdit *edit = nullptr;
    QAction *shortcut = nullptr;
    int presses = 0;
    int shortcuts = 0;
    // Read at each key event, so a test can change it between two clicks.
    bool consumeAltF = true;
};

TEST_F(KeyFilterTest, SeesEachKeyOnceBeforeTheFocusedControl)
{
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(presses, 1);
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(edit->text(), "b");
    EXPECT_EQ(presses, 2);
    // The line edit ignores F5, and Qt then offers the event to its parents in turn. Counting at
    // each of those steps would give more than 3.
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(presses, 3) << "a key the control leaves to its parents reaches the filter once";
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(KeyFilterTest, AConsumedKeyTriggersNoShortcut)
{
    QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(shortcuts, 0);
    // Letting the same key through must trigger the action. Without this half, the zero above
    // could just mean that the shortcut does not work at all.
    consumeAltF = false;
    QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(shortcuts, 1);
}

TEST_F(KeyFilterTest, KeysOfOtherWindowsAreNotItsBusiness)
{
    // Has no filter of its own, so a press counted here could only come from the first form's
    // filter reaching beyond its window.
    Form second;
    auto *otherEdit = new QLineEdit(second.hostWidget());
    second.setBounds(300, 30, 200, 100);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second.window(), testkit::patienceMs));
    otherEdit->setFocus();
    QTest::keyClick(otherEdit, Qt::Key_A);
    EXPECT_EQ(otherEdit->text(), "a");
    EXPECT_EQ(presses, 0);
}

// --------------------------------------------------------------- lifetime

TEST(FormLifetime, ControlsMayOutliveTheirForm)
{
    auto form = std::make_unique<Form>();
    auto panel = std::make_unique<platform::Panel>(*form);
    auto label = std::make_unique<Label>(*panel);
    // The form goes first, against the usual order. Both wrappers must then report a null widget,
    // the label too, although its parent is the panel and not the form.
    form.reset();
    EXPECT_EQ(panel->widget(), nullptr);
    EXPECT_EQ(label->widget(), nullptr);
    // Changing a control without a widget has to work, and so does destroying child and parent
    // afterwards.
    panel->setTop(5);
    label.reset();
    panel.reset();
}

} // namespace

TEST(FormCaption, AnEmptyCaptionLeavesTheTitleBarBlankNotNamedAfterTheProgram)
{
    Form form;
    form.setCaption(QString());
    EXPECT_EQ(form.caption(), QString());
    // Blank but not empty: the title holds only whitespace, while caption() still returns the
    // empty text that was set. The padding must therefore stay out of what the form reports.
    EXPECT_TRUE(form.window()->windowTitle().trimmed().isEmpty());
    EXPECT_FALSE(form.window()->windowTitle().isEmpty());
    form.setCaption("      Vantrello");
    EXPECT_EQ(form.caption(), "      Vantrello");
    EXPECT_EQ(form.window()->windowTitle(), "      Vantrello");
}
