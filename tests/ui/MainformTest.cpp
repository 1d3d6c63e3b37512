// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's design: caption, menu, layout at the design resolution
// and scaled for another one, and the end of the program.
#include "support/Grab.h"
#include "support/WaitUntil.h"
#include "MainFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/Colors.h"
#include "platform/Fonts.h"

namespace {

using Item = platform::MenuItem TMainform::*;

// Turns pointers to members into the actions of one particular window, in the order given.
// Comparing the result with a menu's own list then checks identity, order and the absence of extra
// entries at once.
std::vector<QAction *> aktionen(const TMainform &m, std::initializer_list<Item> items)
{
    std::vector<QAction *> result;
    for (Item i : items)
        result.push_back((m.*i).action());
    return result;
}

// Copies into the container type that aktionen returns, so EXPECT_EQ can compare both sides by
// size and then pointer by pointer.
std::vector<QAction *> liste(const QList<QAction *> &actions)
{
    return {actions.begin(), actions.end()};
}

TEST_F(MainFixture, MenuBarHoldsItsItemsInOrderWithSubmenus)
{
    const TMainform &m = mainform;
    EXPECT_EQ(liste(m.MainMenu1.bar()->actions()),
              aktionen(m,
                       {&TMainform::Datei1, &TMainform::Start1, &TMainform::ndern1, &TMainform::Fahrzeugwahl1,
                        &TMainform::Drucken1, &TMainform::Info1, &TMainform::Ende1}));
    // An ASSERT, since the next check dereferences the submenu and a null one would crash the test
    // instead of failing it.
    ASSERT_NE(m.Datei1.submenu(), nullptr);
    EXPECT_EQ(liste(m.Datei1.submenu()->actions()),
              aktionen(m,
                       {&TMainform::neu1, &TMainform::laden1, &TMainform::speichern1, &TMainform::N1,
                        &TMainform::beenden1}));
    EXPECT_TRUE(m.N1.action()->isSeparator());
    ASSERT_NE(m.Fahrzeugwahl1.submenu(), nullptr);
    EXPECT_EQ(liste(m.Fahrzeugwahl1.submenu()->actions()),
              aktionen(m, {&TMainform::Fahrzeug11, &TMainform::Fahrzeug21}));
}

// One expected row per menu item. The item is a pointer to member, so the table names no window;
// each row is resolved against mainform in the loop.
struct MenueStand
{
    Item item;
    const char *caption;
    bool enabled;
    bool checked;
};

// Reads the states before any handler has run. The separator N1 has no row here; the menu order
// test covers it.
TEST_F(MainFixture, MenuItemsStartWithTheirCaptionsAndStates)
{
    const MenueStand tabelle[] = {
        {&TMainform::Datei1, "&Datei", true, false},
        {&TMainform::neu1, "&neu", false, false},
        {&TMainform::laden1, "&laden", false, false},
        {&TMainform::speichern1, "&speichern", false, false},
        {&TMainform::beenden1, "&beenden", true, false},
        {&TMainform::Start1, "&Start", false, false},
        {&TMainform::ndern1, "&Werte ändern", true, false},
        {&TMainform::Fahrzeugwahl1, "&Fahrzeugwahl", true, false},
        {&TMainform::Fahrzeug11, "Fahrzeug 1", true, true},
        {&TMainform::Fahrzeug21, "Fahrzeug 2", true, true},
        {&TMainform::Drucken1, "&Drucken", false, false},
        {&TMainform::Info1, "&Info", true, false},
        {&TMainform::Ende1, "&Ende", true, false},
    };
    for (const MenueStand &z : tabelle) {
        const platform::MenuItem &item = mainform.*z.item;
        SCOPED_TRACE(z.caption);
        // QString decodes the char literal as UTF-8, which the umlaut in "&Werte ändern" relies
        // on.
        EXPECT_EQ(item.caption(), QString(z.caption));
        EXPECT_EQ(item.enabled(), z.enabled);
        EXPECT_EQ(item.checked(), z.checked);
        EXPECT_TRUE(item.action()->shortcut().isEmpty());
    }
}

// Goes through click() rather than the handler, because a direct call to Start1Click, as in
// starte(), would not show whether the disabled item holds the start back.
TEST_F(MainFixture, StartIsAvailableOnlyAfterTheFirstConfirm)
{
    mainform.Start1.click();
    EXPECT_TRUE(testkit::paintsNothing(mainform.IGraph.widget())) << "no diagram drawn";
    EXPECT_FALSE(mainform.Timer1.enabled());
    EXPECT_FALSE(zustand.Laeuft);

    // The click returns with the dialog still open, so the test can confirm it in the next line,
    // with whatever values its controls hold at the start.
    mainform.ndern1.click();
    dialog.BfertigClick();
    EXPECT_TRUE(mainform.Start1.enabled());
    mainform.Start1.click();
    EXPECT_TRUE(zustand.Laeuft);
    EXPECT_TRUE(mainform.Timer1.enabled());
    // These four stay disabled even after a confirm and while a run is going on.
    for (Item nie : {&TMainform::neu1, &TMainform::laden1, &TMainform::speichern1, &TMainform::Drucken1})
        EXPECT_FALSE((mainform.*nie).enabled()) << (mainform.*nie).caption().toStdString();
}

// Builds the window without MainFixture, whose constructor switches Timer2 off and would spoil the
// check that it starts enabled. No event loop runs here, so neither timer fires between
// construction and the checks. The state is declared first and therefore outlives the window that
// refers to it.
TEST(MainformStart, WindowStartsEmptyMaximizedWithTheCardAndNoMarkers)
{
    Zustand zustand;
    TMainform mainform(zustand);
    EXPECT_EQ(mainform.caption(), "      Vantrello");
    EXPECT_TRUE(mainform.isMainForm());
    EXPECT_TRUE(mainform.visible());
    EXPECT_TRUE(mainform.window()->isMaximized());
    EXPECT_EQ(mainform.hostWidget()->palette().color(QPalette::Window), QColor(platform::colors::white));
    EXPECT_EQ(mainform.PGraph.color(), QColor(platform::colors::white));
    EXPECT_EQ(mainform.PAutos.color(), platform::colors::buttonFace());
    EXPECT_TRUE(testkit::paintsNothing(mainform.IGraph.widget())) << "no diagram drawn";
    EXPECT_TRUE(testkit::paintsNothing(mainform.IAutos.widget())) << "no track scale drawn";
    EXPECT_FALSE(mainform.Auto1.visible());
    EXPECT_FALSE(mainform.Auto2.visible());
    EXPECT_TRUE(mainform.Panel1.visible());
    EXPECT_FALSE(mainform.Timer1.enabled());
    EXPECT_EQ(mainform.Timer1.interval(), 1000);
    EXPECT_TRUE(mainform.Timer2.enabled());
    EXPECT_EQ(mainform.Timer2.interval(), 100);
    EXPECT_EQ(mainform.Auto1.penColor(), QColor(platform::colors::red));
    EXPECT_EQ(mainform.Auto1.brushColor(), QColor(platform::colors::red));
    EXPECT_EQ(mainform.Auto2.penColor(), QColor(platform::colors::blue));
    EXPECT_EQ(mainform.Auto2.brushColor(), QColor(platform::colors::blue));
}

// Expected edges as the resolution rule gives them, from designed edges.
using Skala = std::function<int(int)>;

// Sizes are expected as the difference of two scaled edges, not as a scaled size, and rounding can
// make these differ. With a factor of 12/16, edges 118 and 143 become 89 and 107, a height of 18,
// whereas scaling 25 directly would give 19.
void expectKanten(const platform::Control &c, const Skala &s, int l, int t, int r, int b, const char *name)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(c.left(), s(l));
    EXPECT_EQ(c.top(), s(t));
    EXPECT_EQ(c.width(), s(r) - s(l));
    EXPECT_EQ(c.height(), s(b) - s(t));
}

// Checks the whole layout against one scaling rule s, which is the identity at the design
// resolution. Client width and height are read from the window, so the checks hold for any screen
// size. The window's font size comes separately because it follows from the ppi, not from s.
void expectLayout(const TMainform &m, const Skala &s, int fensterSchrift)
{
    EXPECT_EQ(m.font().pixelSize(), fensterSchrift);
    const int cw = m.clientWidth();
    const int ch = m.clientHeight();

    // The aligned panels share the client area; bevels keep their width.
    EXPECT_EQ(m.PAutos.left(), 0);
    EXPECT_EQ(m.PAutos.top(), 0);
    EXPECT_EQ(m.PAutos.width(), s(130));
    EXPECT_EQ(m.PAutos.height(), ch);
    EXPECT_EQ(m.PGraph.left(), s(130));
    EXPECT_EQ(m.PGraph.width(), cw - s(130));
    EXPECT_EQ(m.PGraph.height(), ch);
    for (const platform::Image *bild : {&m.IGraph, &m.IAutos}) {
        const platform::Panel &panel = bild == &m.IGraph ? m.PGraph : m.PAutos;
        EXPECT_EQ(bild->left(), 6);
        EXPECT_EQ(bild->top(), 6);
        EXPECT_EQ(bild->width(), panel.width() - 12);
        EXPECT_EQ(bild->height(), panel.height() - 12);
    }
    expectKanten(m.Auto1, s, 80, 177, 105, 202, "Auto1");
    expectKanten(m.Auto2, s, 25, 118, 49, 143, "Auto2");
    expectKanten(m.Panel1, s, 167, 207, 598, 453, "Panel1");

    // Inside the card's two 10-px bevels: three labels stacked from the top,
    // one at each side below them, and the emblem placed freely.
    const int innen = m.Panel1.width() - 40;
    // Running top edge of the next stacked label. It starts at the unscaled bevel width and adds
    // up the scaled heights, so it differs from s(t) as soon as s scales: with 12/16 the tops are
    // 20, 50 and 82, where s(60) would be 45. At the design size it runs 20, 60, 102 and ends at
    // 150.
    int oben = 20;
    struct Oben
    {
        const platform::Label &label;
        int t, b;
    };
    for (const Oben &o : {Oben{m.LTitel, 20, 60}, Oben{m.Label1, 60, 102}, Oben{m.Label2, 102, 150}}) {
        EXPECT_EQ(o.label.left(), 20) << o.label.caption().toStdString();
        EXPECT_EQ(o.label.top(), oben) << o.label.caption().toStdString();
        EXPECT_EQ(o.label.width(), innen) << o.label.caption().toStdString();
        EXPECT_EQ(o.label.height(), s(o.b) - s(o.t)) << o.label.caption().toStdString();
        oben += o.label.height();
    }
    // Height left between the third label and the lower bevels, shared by both side labels. At the
    // design size the card is 453 - 207 = 246 high, which leaves 246 - 20 - 150 = 76.
    const int rest = m.Panel1.height() - 20 - oben;
    EXPECT_EQ(m.Label3.left(), 20);
    EXPECT_EQ(m.Label3.top(), oben);
    EXPECT_EQ(m.Label3.width(), s(128) - s(20));
    EXPECT_EQ(m.Label3.height(), rest);
    EXPECT_EQ(m.Label4.width(), s(411) - s(303));
    // Aligned to the right, so the left edge follows from the card's width and is not scaled
    // itself. At the design size that is 431 - 20 - 108 = 303.
    EXPECT_EQ(m.Label4.left(), m.Panel1.width() - 20 - m.Label4.width());
    EXPECT_EQ(m.Label4.top(), oben);
    EXPECT_EQ(m.Label4.height(), rest);
    expectKanten(m.Label5, s, 142, 103, 286, 226, "Label5");

    struct Schrift
    {
        const platform::Label &label;
        int pixel;
    };
    for (const Schrift &f : {Schrift{m.LTitel, 35}, Schrift{m.Label1, 18}, Schrift{m.Label2, 17},
                             Schrift{m.Label3, 60}, Schrift{m.Label4, 60}, Schrift{m.Label5, 120}})
        EXPECT_EQ(f.label.font().pixelSize(), s(f.pixel)) << f.label.caption().toStdString();
}

int bildschirmPpi()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

// Expects the factor h/16, where h is the height of the window font on this screen. That font is
// 14 px at 120 ppi and shrinks or grows with the ppi, rounded half up: 96 ppi gives 11.2 and so 11
// px.
TEST(MainformLayout, ScaledByTheTextHeightOfZeroOnThisScreen)
{
    const int ppi = bildschirmPpi();
    if (ppi == 120)
        GTEST_SKIP() << "the design resolution itself is checked by At120PpiIsTheDesign";
    Zustand zustand;
    TMainform mainform(zustand);
    const int schrift = static_cast<int>(std::floor(14.0 * ppi / 120.0 + 0.5));
    const int h = QFontMetrics(platform::makeFont("MS Sans Serif", schrift)).height();
    // A height of 16 would make the factor 1, and the test could no longer tell a scaled layout
    // from an unscaled one.
    ASSERT_NE(h, 16) << "this screen's font leaves the layout unscaled";
    expectLayout(
        mainform, [h](int a) { return static_cast<int>(std::floor(a * h / 16.0 + 0.5)); }, schrift);
}

// The design resolution needs a screen of 120 ppi, so the test runs itself
// again in a process whose offscreen screen has it.
TEST(MainformLayout, At120PpiIsTheDesign)
{
    // The variable marks the child process. This branch has to return before the code below, or
    // each child would start another one.
    if (qEnvironmentVariable("VANTRELLO_LAYOUT_PPI") == "120") {
        ASSERT_EQ(bildschirmPpi(), 120);
        Zustand zustand;
        TMainform mainform(zustand);
        expectLayout(
            mainform, [](int a) { return a; }, 14);
        return;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath("screen120.json");
    QFile datei(config);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(R"({"screens": [{"name": "Screen120", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                R"( "logicalDpi": 120, "logicalBaseDpi": 120, "dpr": 1}]})");
    // Closing flushes the text to disk before the child reads it.
    datei.close();

    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt splits the platform's arguments at colons, a Windows drive's too: the
    // file is named relative to the child's working directory.
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=screen120.json");
    env.insert("VANTRELLO_LAYOUT_PPI", "120");
    kind.setProcessEnvironment(env);
    kind.setWorkingDirectory(dir.path());
    kind.setProcessChannelMode(QProcess::MergedChannels);
    // The filter restricts the child to this one test, which the "1 test." expected in its output
    // depends on.
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=MainformLayout.At120PpiIsTheDesign"});
    // False on a timeout as well as on a failed start. The test then returns, and QProcess,
    // destroyed before the temporary directory, kills a child that is still running.
    ASSERT_TRUE(kind.waitForFinished(testkit::patienceMs));
    const QString ausgabe = QString::fromLocal8Bit(kind.readAll());
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
    // Exit code 0 is not enough, because googletest also returns it when the filter matches
    // nothing or the test is skipped.
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test.")) << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains("SKIPPED")) << ausgabe.toStdString();
}

// One way to end the program. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct EndeFall
{
    const char *name;
    std::function<void(TMainform &)> schliesse;
    bool dialogOffen;
};

class EndeTest : public MainFixture, public ::testing::WithParamInterface<EndeFall>
{
};

TEST_P(EndeTest, ClosingTheMainWindowEndsTheLoopWithCodeZero)
{
    ASSERT_TRUE(mainform.isMainForm());
    if (GetParam().dialogOffen) {
        mainform.ndern1.click();
        ASSERT_TRUE(dialog.visible());
    }
    // Context object for both timers. Its destruction at the end of the test cancels the 20-second
    // one, which could otherwise end the event loop of a later test with code 1.
    QObject wache;
    // Closing has to happen inside the running loop, since a quit requested before exec() has no
    // effect on it. The zero timer fires once the loop is up.
    QTimer::singleShot(0, &wache, [this] { GetParam().schliesse(mainform); });
    // Turns a loop that would never end into a failure: exec() then returns 1 instead of 0.
    QTimer::singleShot(20000, &wache, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(mainform.visible());
}

// Covers both menu items by click, then the handler and the window's own close with the dialog
// open, where a second visible window must not keep the loop alive.
INSTANTIATE_TEST_SUITE_P(
    Wege, EndeTest,
    ::testing::Values(EndeFall{"Ende", [](TMainform &m) { m.Ende1.click(); }, false},
                      EndeFall{"Beenden", [](TMainform &m) { m.beenden1.click(); }, false},
                      EndeFall{"EndeWithDialogOpen", [](TMainform &m) { m.Ende1Click(); }, true},
                      EndeFall{"CloseBoxWithDialogOpen", [](TMainform &m) { m.window()->close(); }, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
