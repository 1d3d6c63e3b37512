// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitUntil.h"
#include "platform/Application.h"

#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/Timer.h"
#include "support/BoxCloser.h"

namespace {

// --- title -----------------------------------------------------------------

struct TitleCase
{
    const char *path;
    // The expected title is written out by hand and not computed, so a change in titleFromPath
    // shows up here.
    const char *title;
};

// GoogleTest finds this overload through the argument's namespace and prints the path in its
// messages instead of the struct's raw bytes.
void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.path;
}

class ApplicationTitle : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(ApplicationTitle, FileNameUpToFirstDotRestLowerCase)
{
    // Both sides are decoded from UTF-8, so the Ä in "ÄRGER.EXE" is compared as one character and
    // not as two bytes.
    EXPECT_EQ(platform::Application::titleFromPath(QString::fromUtf8(GetParam().path)),
              QString::fromUtf8(GetParam().title));
}

// The directory goes first, then everything from the first dot: "/home/a.b/PROG" gives "Prog"
// despite the dot in its directory, and "/usr/bin/.hidden" gives an empty title. The first letter
// keeps its case while the rest is lowered, so "vantrello" stays as it is.
INSTANTIATE_TEST_SUITE_P(Paths, ApplicationTitle,
                         ::testing::Values(TitleCase{"VANTRELLO.EXE", "Vantrello"},
                                           TitleCase{"vantrello", "vantrello"},
                                           TitleCase{"/usr/bin/test_platform", "test_platform"},
                                           TitleCase{"/opt/VanTrello.App.Neu", "Vantrello"},
                                           TitleCase{"/home/a.b/PROG", "Prog"},
                                           TitleCase{"ÄRGER.EXE", "Ärger"}, TitleCase{"x.EXE", "x"},
                                           TitleCase{"/usr/bin/.hidden", ""}, TitleCase{"", ""}));

TEST(Application, TitleIsTheProgramFilesName)
{
    auto *app = platform::Application::instance();
    ASSERT_NE(app, nullptr);
    // The expected title is the name of the test executable itself, so renaming that binary means
    // changing this string.
    EXPECT_EQ(app->title(), QStringLiteral("test_platform"));
    // Closing a window other than the main one never ends the program.
    EXPECT_FALSE(app->quitOnLastWindowClosed());
    // A display name would be appended to every window caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(Application, FirstFormCreatedIsTheMainForm)
{
    auto *app = platform::Application::instance();
    // The main form is the first one alive, so a form left over from elsewhere would take that
    // role and make the checks below meaningless.
    ASSERT_EQ(app->mainForm(), nullptr) << "another test left a form behind";
    {
        // Declaration order matters twice: first is created first, and C++ destroys it last, after
        // second.
        platform::Form first;
        platform::Form second;
        EXPECT_EQ(app->mainForm(), &first);
        EXPECT_TRUE(first.isMainForm());
        EXPECT_FALSE(second.isMainForm());
    }
    EXPECT_EQ(app->mainForm(), nullptr);
}

// --- failures in handlers ----------------------------------------------------

TEST(RunHandler, FailureShowsErrorBoxAndKeepsWhatChanged)
{
    int changed = 0;
    // The closer must exist before the handler runs, because the box has to be counted by the time
    // runHandler returns.
    testkit::BoxCloser closer;
    platform::runHandler([&] {
        changed = 1;
        throw std::runtime_error("Division durch Null");
        changed = 2; // abandoned here
    });
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(closer.boxes(), 1);
    const testkit::BoxSeen &box = closer.seen();
    // The exception's text has no full stop; the box adds one.
    EXPECT_EQ(box.text, QStringLiteral("Division durch Null."));
    EXPECT_EQ(box.caption, platform::Application::instance()->title());
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
}

TEST(RunHandler, ForeignThrowGetsAGermanMessage)
{
    testkit::BoxCloser closer;
    // An int has no what() to quote, so the box falls back on a fixed text.
    platform::runHandler([] { throw 42; });
    ASSERT_EQ(closer.boxes(), 1);
    EXPECT_EQ(closer.seen().text, QStringLiteral("Unbekannter Fehler."));
}

TEST(RunHandler, NoBoxWithoutFailureOrHandler)
{
    testkit::BoxCloser closer;
    int ran = 0;
    platform::runHandler([&] { ++ran; });
    // An empty handler counts as nothing to do, not as a failure.
    platform::runHandler({});
    // Running the event loop for 50 ms gives a box that is raised late the chance to be counted.
    QTest::qWait(50);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(closer.boxes(), 0);
}

// An object whose event handling fails, as any of Qt's handlers could.
class FailingObject final : public QObject
{
public:
    int handled = 0;

protected:
    bool event(QEvent *e) override
    {
        // Other event types keep QObject's normal handling, so the tests control when the object
        // fails.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Counted before the throw, so the number tells how many events arrived although none of
        // them was completed.
        ++handled;
        throw std::logic_error("Ereignis gescheitert");
    }
};

TEST(ApplicationNotify, FailureLeavingAnEventHandlerShowsErrorBox)
{
    FailingObject object;
    testkit::BoxCloser closer;
    QEvent event(QEvent::User);
    // sendEvent delivers at once and leaves the event with the caller, hence the one on the stack.
    // The exception ends before it reaches this line, and the event is reported as not handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    ASSERT_EQ(closer.boxes(), 1);
    EXPECT_EQ(closer.seen().text, QStringLiteral("Ereignis gescheitert."));
    EXPECT_EQ(closer.seen().caption, platform::Application::instance()->title());

    // The program goes on with the next event, here a posted one.
    testkit::BoxCloser second;
    // postEvent takes ownership, so this event must come from the heap. It is delivered when the
    // wait below runs the event loop.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.boxes() == 1; }, testkit::patienceMs));
    // One event was sent and one posted.
    EXPECT_EQ(object.handled, 2);
}

// --- warning box ----------------------------------------------------------

struct CloseCase
{
    // Also used as the test's name suffix, so it may contain letters, digits and underscores but
    // no spaces.
    const char *name;
    std::function<void(QMessageBox *)> close;
};

void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.name;
}

class WarningClose : public ::testing::TestWithParam<CloseCase>
{
};

TEST_P(WarningClose, ClosesTheBox)
{
    testkit::BoxCloser closer(GetParam().close);
    platform::showWarning(QStringLiteral("Sie haben kein Fahrzeug gewählt"));
    // Reaching this line means the box closed and the caller goes on.
    ASSERT_EQ(closer.boxes(), 1);
    EXPECT_FALSE(closer.gaveUpWaiting());
    const testkit::BoxSeen &box = closer.seen();
    EXPECT_EQ(box.caption, QStringLiteral("Warnung"));
    EXPECT_EQ(box.text, QStringLiteral("Sie haben kein Fahrzeug gewählt"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(box.okIsDefaultAndEscape);
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

void sendKey(QMessageBox *box, Qt::Key key)
{
    // A key press goes to the child that has the focus, as it would from a keyboard, and to the
    // box itself if none has.
    QWidget *target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, key);
}

// Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter), so both are
// tried. The click can take the front button because OK is the sole one.
INSTANTIATE_TEST_SUITE_P(
    Ways, WarningClose,
    ::testing::Values(CloseCase{"Enter", [](QMessageBox *b) { sendKey(b, Qt::Key_Return); }},
                      CloseCase{"KeypadEnter", [](QMessageBox *b) { QTest::keyClick(b, Qt::Key_Enter); }},
                      CloseCase{"Escape", [](QMessageBox *b) { sendKey(b, Qt::Key_Escape); }},
                      CloseCase{
                          "ClickOnOk",
                          [](QMessageBox *b) { QTest::mouseClick(b->buttons().front(), Qt::LeftButton); }},
                      CloseCase{"CloseBox", [](QMessageBox *b) { b->close(); }}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

TEST(WarningBox, CentredAndWrappedWithinHalfTheScreen)
{
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("Fahrzeug ");
    text += QStringLiteral("Ende");
    testkit::BoxCloser closer;
    platform::showWarning(text);
    ASSERT_EQ(closer.boxes(), 1);
    const testkit::BoxSeen &box = closer.seen();
    EXPECT_EQ(box.text, text);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // With a line height of 0 the check for two lines below would pass for any label.
    ASSERT_GT(box.labelLineHeight, 0) << "no text label found";
    ASSERT_GT(box.textWidthUnwrapped, screen.width()) << "the text is too short to need wrapping";
    EXPECT_LE(box.label.width(), screen.width() / 2);
    EXPECT_GE(box.label.height(), 2 * box.labelLineHeight) << "the text was not wrapped";
    EXPECT_LE(std::abs(box.frame.center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(box.frame.center().y() - screen.center().y()), 2);
}

TEST(WarningBox, OneOkCentredBelowTheText)
{
    testkit::BoxCloser closer;
    platform::showWarning(QStringLiteral("Sie haben kein Fahrzeug gewählt"));
    ASSERT_EQ(closer.boxes(), 1);
    const testkit::BoxSeen &box = closer.seen();
    ASSERT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    // Doubling avoids half pixels: a width of 100 has its middle at 49.5, doubled 99.
    const int boxMiddle2 = box.client.width() - 1; // twice the middle column
    // QRect::center() rounds down: columns 10 to 19 give 14, doubled 28 instead of 29. The
    // tolerance of 2 covers that.
    EXPECT_LE(std::abs(2 * box.ok.center().x() - boxMiddle2), 2)
        << "OK spans columns " << box.ok.left() << " to " << box.ok.right() << " of " << box.client.width()
        << "; its row " << box.buttonRow.left() << " to " << box.buttonRow.right();
    EXPECT_GE(box.ok.top(), box.label.bottom());
}

TEST(WarningBox, TimersGoOnWhileItIsOpen)
{
    platform::Timer timer;
    timer.setInterval(20);
    int ticks = 0;
    timer.setOnTimer([&] { ++ticks; });
    // The box is closed once five ticks have come. If the open box held up the timers, the
    // condition could not come true and the closer would give up.
    testkit::BoxCloser closer({}, [&] { return ticks >= 5; });
    platform::showWarning(QStringLiteral("Sie haben kein Fahrzeug gewählt"));
    EXPECT_FALSE(closer.gaveUpWaiting());
    EXPECT_GE(ticks, 5);
}

} // namespace
