// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

// What a modal box showed when it was up.
struct BoxSeen
{
    // Filled from the window title, which on screen stands in the title bar and not in the box
    // itself.
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    // True only when the box has exactly one button and that button answers both Enter and Escape.
    bool okIsDefaultAndEscape = false;
    Qt::WindowModality modality = Qt::NonModal;
    // Taken from geometry(), so it is in screen coordinates and leaves out the window manager's
    // frame.
    QRect frame;
    // Relative to the label's parent widget. Stays a null rectangle, like the two measures below
    // stay 0, when no text label is found.
    QRect label;
    QRect ok;        // in the box
    QRect buttonRow; // the row holding the buttons, in the box
    int labelLineHeight = 0;
    // Pixels the whole text would take on a single line; compared with the screen width to prove
    // that a text needed wrapping.
    int textWidthUnwrapped = 0;
};

// Waits for the next modal message box, notes what it shows and, once ready()
// holds, closes it with close(box). After ten seconds it closes it anyway,
// so a fault cannot hang the suite.
class BoxCloser
{
public:
    // Polling starts here, so a closer has to be constructed before the call that opens the box.
    // That call blocks in the box's own event loop, and it is this loop that delivers the timer's
    // ticks to poll().
    explicit BoxCloser(std::function<void(QMessageBox *)> close, std::function<bool()> ready = {})
        : m_close(std::move(close)), m_ready(std::move(ready))
    {
        // The patience runs from construction, not from the moment the box appears.
        m_patience.start();
        m_poll.setInterval(10);
        // The lambda holds this without a context object. That works because the timer is a member
        // and stops firing when the closer is destroyed.
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    int boxes() const { return m_boxes; }
    const BoxSeen &seen() const { return m_seen; }
    bool gaveUpWaiting() const { return m_gaveUp; }

private:
    void poll()
    {
        // The cast gives null both when nothing modal is open and when the modal widget is
        // something other than a message box; in either case the timer simply tries again.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // While the condition fails the box stays open and untouched. Once the patience is used
        // up, the code falls through, so the box is still recorded and closed, with m_gaveUp
        // telling the two endings apart.
        if (m_ready && !m_ready()) {
            if (m_patience.elapsed() < 10000)
                return;
            m_gaveUp = true;
        }
        // Stopped before the box is closed, so one closer handles one box and the count is 0 or 1.
        // A test that expects a second box needs a second closer.
        m_poll.stop();
        ++m_boxes;
        m_seen.caption = box->windowTitle();
        m_seen.text = box->text();
        m_seen.icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            m_seen.buttons << b->text();
        // The size is compared first, so front() is not reached on an empty list.
        m_seen.okIsDefaultAndEscape = box->buttons().size() == 1 &&
            box->defaultButton() == box->buttons().front() && box->escapeButton() == box->buttons().front();
        m_seen.modality = box->windowModality();
        if (!box->buttons().isEmpty()) {
            QAbstractButton *ok = box->buttons().front();
            // A button's own position counts from the row that holds it, so it is mapped into the
            // box to be comparable with the box's width.
            m_seen.ok = QRect(ok->mapTo(box, QPoint()), ok->size());
            m_seen.buttonRow = QRect(ok->parentWidget()->mapTo(box, QPoint()), ok->parentWidget()->size());
        }
        m_seen.frame = box->geometry();
        // The object name QMessageBox gives its text label. It is an internal name, hence the
        // check: without a match the measures stay 0, and the wrapping test asserts on that.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            m_seen.label = label->geometry();
            m_seen.labelLineHeight = label->fontMetrics().lineSpacing();
            m_seen.textWidthUnwrapped = label->fontMetrics().horizontalAdvance(box->text());
        }
        // Last, because everything above has to be read while the box is still up.
        m_close(box);
    }

    std::function<void(QMessageBox *)> m_close;
    // Empty means there is no condition, and the box is closed at the first poll that sees it.
    std::function<bool()> m_ready;
    QTimer m_poll;
    QElapsedTimer m_patience;
    int m_boxes = 0;
    bool m_gaveUp = false;
    BoxSeen m_seen;
};

void closeBox(QMessageBox *box)
{
    box->close();
}

// --- title -----------------------------------------------------------------

struct TitleCase
{
    const char *path;
    const char *title;
};

// gtest finds this by argument type and prints the path in a failure message instead of the raw
// bytes of the struct.
void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.path;
}

class ApplicationTitle : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(ApplicationTitle, FileNameUpToFirstDotRestLowerCase)
{
    EXPECT_EQ(platform::Application::titleFromPath(QString::fromUtf8(GetParam().path)),
              QString::fromUtf8(GetParam().title));
}

// Only the file name counts, so the dot in "/home/a.b/PROG" cuts nothing. The name ends at its
// first dot: "VanTrello.App.Neu" leaves "VanTrello", which becomes "Vantrello". The first letter
// stays as written, so "vantrello" is not capitalised. A name starting with a dot leaves nothing.
// "ÄRGER" shows that lowering reaches beyond ASCII.
INSTANTIATE_TEST_SUITE_P(Paths, ApplicationTitle,
                         ::testing::Values(TitleCase{"VANTRELLO.EXE", "Vantrello"},
                                           TitleCase{"vantrello", "vantrello"},
                                           TitleCase{"/usr/bin/test_platform", "test_platform"},
                                           TitleCase{"/opt/VanTrello.App.Neu", "Vantrello"},
                                           TitleCase{"/home/a.b/PROG", "Prog"},
                                           TitleCase{"ÄRGER.EXE", "Ärger"}, TitleCase{"x.EXE", "x"},
                                           TitleCase{"/usr/bin/.hidden", ""}, TitleCase{"", ""}));

// The expected title is the name of the test executable, so renaming that target breaks this test.
TEST(Application, TitleIsTheProgramFilesName)
{
    auto *app = platform::Application::instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->title(), QStringLiteral("test_platform"));
    // Closing a window other than the main one never ends the program.
    EXPECT_FALSE(app->quitOnLastWindowClosed());
    // A display name would be appended to every window caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(Application, FirstFormCreatedIsTheMainForm)
{
    auto *app = platform::Application::instance();
    // The main form is state of the one application object, so a form left alive elsewhere would
    // make the checks below meaningless.
    ASSERT_EQ(app->mainForm(), nullptr) << "another test left a form behind";
    {
        // The inner scope destroys both forms, second before first, so that the last check sees
        // the application without forms.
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
    BoxCloser closer(closeBox);
    // The call returns only after the error box has closed, so the closer's record is complete on
    // the next line.
    platform::runHandler([&] {
        changed = 1;
        throw std::runtime_error("Division durch Null");
        changed = 2; // abandoned here
    });
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(closer.boxes(), 1);
    const BoxSeen &box = closer.seen();
    // The box adds a full stop to the exception's text, which was thrown without one.
    EXPECT_EQ(box.text, QStringLiteral("Division durch Null."));
    EXPECT_EQ(box.caption, platform::Application::instance()->title());
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
}

TEST(RunHandler, ForeignThrowGetsAGermanMessage)
{
    BoxCloser closer(closeBox);
    // An int is not a std::exception and carries no message, so the box falls back to a fixed
    // text.
    platform::runHandler([] { throw 42; });
    ASSERT_EQ(closer.boxes(), 1);
    EXPECT_EQ(closer.seen().text, QStringLiteral("Unbekannter Fehler."));
}

TEST(RunHandler, NoBoxWithoutFailureOrHandler)
{
    BoxCloser closer(closeBox);
    int ran = 0;
    platform::runHandler([&] { ++ran; });
    // An empty function has to be accepted and do nothing; calling it unchecked would itself throw
    // std::bad_function_call.
    platform::runHandler({});
    // Gives the 10 ms poll several turns, so that a box opened without blocking would still be
    // counted.
    QTest::qWait(50);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(closer.boxes(), 0);
}

// An object whose event handling fails, as any of Qt's handlers could.
class FailingObject final : public QObject
{
public:
    // Counts the user events that arrived, including the ones whose handling failed.
    int handled = 0;

protected:
    bool event(QEvent *e) override
    {
        // Other events take the normal path, so only the event the test sends on purpose fails.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        throw std::logic_error("Ereignis gescheitert");
    }
};

TEST(ApplicationNotify, FailureLeavingAnEventHandlerShowsErrorBox)
{
    FailingObject object;
    BoxCloser closer(closeBox);
    QEvent event(QEvent::User);
    // The exception does not reach this caller: the application object catches it on delivery,
    // shows the box and reports the event as not handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    ASSERT_EQ(closer.boxes(), 1);
    EXPECT_EQ(closer.seen().text, QStringLiteral("Ereignis gescheitert."));
    EXPECT_EQ(closer.seen().caption, platform::Application::instance()->title());

    // The program goes on with the next event, here a posted one.
    BoxCloser second(closeBox);
    // Qt takes ownership of a posted event, so it is on the heap, unlike the sent one above.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    // A posted event is delivered only by a running event loop, which this wait provides. The box
    // then opens inside that wait, and the second closer ends it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.boxes() == 1; }, 120000));
    EXPECT_EQ(object.handled, 2);
}

TEST(Application, BeepIsCounted)
{
    // The count belongs to the whole process, so the test compares with the value before rather
    // than with 0.
    const int before = platform::beepCount();
    platform::beep();
    platform::beep();
    EXPECT_EQ(platform::beepCount(), before + 2);
}

// --- warning box ----------------------------------------------------------

struct CloseCase
{
    // Becomes part of the test's name, so it may hold only letters and digits.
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
    BoxCloser closer(GetParam().close);
    platform::showWarning(QStringLiteral("Sie haben kein Fahrzeug gewählt"));
    // Reaching this line means the box closed and the caller goes on.
    ASSERT_EQ(closer.boxes(), 1);
    EXPECT_FALSE(closer.gaveUpWaiting());
    const BoxSeen &box = closer.seen();
    EXPECT_EQ(box.caption, QStringLiteral("Warnung"));
    EXPECT_EQ(box.text, QStringLiteral("Sie haben kein Fahrzeug gewählt"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(box.okIsDefaultAndEscape);
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
    // A modal box left open here would be picked up by the next test's closer.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Sends the key where a user's key press would land, which is the widget with the focus. The box
// itself is the fallback when none of its children has it.
void sendKey(QMessageBox *box, Qt::Key key)
{
    QWidget *target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, key);
}

// Five ways of closing the box, each of which must let showWarning() return. The keypad's Enter is
// a key code of its own and is sent to the box directly, not to the focused button. The last
// lambda names the cases, giving for example "ClosesTheBox/Escape".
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
    // Forty times nine characters plus "Ende" makes 364 characters, with blanks at which the text
    // can break.
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("Fahrzeug ");
    text += QStringLiteral("Ende");
    BoxCloser closer(closeBox);
    platform::showWarning(text);
    ASSERT_EQ(closer.boxes(), 1);
    const BoxSeen &box = closer.seen();
    EXPECT_EQ(box.text, text);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(box.labelLineHeight, 0) << "no text label found";
    // A precondition: on a very wide screen the text might fit on one line, and the checks below
    // would then prove nothing about wrapping.
    ASSERT_GT(box.textWidthUnwrapped, screen.width()) << "the text is too short to need wrapping";
    EXPECT_LE(box.label.width(), screen.width() / 2);
    EXPECT_GE(box.label.height(), 2 * box.labelLineHeight) << "the text was not wrapped";
    // Two pixels of tolerance, because the centre of a rectangle with an even width or height is
    // rounded to a whole pixel.
    EXPECT_LE(std::abs(box.frame.center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(box.frame.center().y() - screen.center().y()), 2);
}

TEST(WarningBox, OneOkCentredBelowTheText)
{
    BoxCloser closer(closeBox);
    platform::showWarning(QStringLiteral("Sie haben kein Fahrzeug gewählt"));
    ASSERT_EQ(closer.boxes(), 1);
    const BoxSeen &box = closer.seen();
    ASSERT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    // Doubling avoids halves. A box 300 wide has columns 0 to 299 and its middle at 149.5, so this
    // is 299. A button over columns 110 to 189 has the rounded centre 149, doubled 298, which is 1
    // off and within the limit of 2, that is one column.
    const int boxMiddle2 = box.frame.width() - 1; // twice the middle column
    EXPECT_LE(std::abs(2 * box.ok.center().x() - boxMiddle2), 2)
        << "OK spans columns " << box.ok.left() << " to " << box.ok.right() << " of " << box.frame.width()
        << "; its row " << box.buttonRow.left() << " to " << box.buttonRow.right();
    EXPECT_GE(box.ok.top(), box.label.bottom());
}

TEST(WarningBox, TimersGoOnWhileItIsOpen)
{
    platform::Timer timer;
    // Five ticks of 20 ms take about 100 ms, far below the closer's ten seconds.
    timer.setInterval(20);
    int ticks = 0;
    timer.setOnTimer([&] { ++ticks; });
    // Keeps the box open until five ticks have come. No event loop runs before showWarning(), so
    // these ticks can only arrive while the box is up.
    BoxCloser closer(closeBox, [&] { return ticks >= 5; });
    platform::showWarning(QStringLiteral("Sie haben kein Fahrzeug gewählt"));
    // Had the box blocked the timer, the closer would have run out of patience and closed it with
    // too few ticks.
    EXPECT_FALSE(closer.gaveUpWaiting());
    EXPECT_GE(ticks, 5);
}

} // namespace
