// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

#include "platform/Fonts.h"
#include "ui/Schriften.h"

namespace {

using app::chosenPlatform;
using app::startFailureMessage;

struct PlatformCase
{
    // Becomes the last part of the test's name through the lambda at the suite, so it has to be
    // unique within the table and made of letters, digits or underscores.
    const char *name;
    QByteArray userPlatform;
    QByteArray display;
    // Empty means that no platform is picked, which is also the expected answer when the user has
    // named one: the function does not hand the user's name back.
    QByteArray chosen;
    // The default lets the X11 rows leave the last value out; only rows for Windows give it.
    app::StartSystem system = app::StartSystem::X11;
};

class ChosenPlatform : public ::testing::TestWithParam<PlatformCase>
{
};

TEST_P(ChosenPlatform, IsX11WhereThereIsAnXDisplayUnlessTheUserNamedOne)
{
    const PlatformCase &c = GetParam();
    // User's platform, display and system all go in as arguments, so the rows for Windows can be
    // checked on any system and the real environment plays no part.
    EXPECT_EQ(chosenPlatform(c.userPlatform, c.display, c.system), c.chosen);
}

// Only the first row expects "xcb": an X11 system, a display and no platform named by the user.
// Each other row changes at least one of these. "WindowsUnderWine" differs from "XDisplay" in the
// system alone, so it fails if the display is looked at without the system.
INSTANTIATE_TEST_SUITE_P(
    Start, ChosenPlatform,
    ::testing::Values(PlatformCase{"XDisplay", "", ":0", "xcb"}, PlatformCase{"NoDisplay", "", "", ""},
                      PlatformCase{"UserNamedWayland", "wayland", ":0", ""},
                      PlatformCase{"UserNamedOffscreen", "offscreen", "", ""},
                      // wine passes the X display on
                      PlatformCase{"WindowsUnderWine", "", ":0", "", app::StartSystem::Windows},
                      PlatformCase{"WindowsOffscreen", "offscreen", ":0", "", app::StartSystem::Windows}),
    [](const auto &info) { return std::string(info.param.name); });

struct FailureCase
{
    const char *name;
    QStringList qtMessages;
    QByteArray display;
    // Each entry is looked for on its own as a substring, so the text between the entries may
    // change without touching the table.
    QStringList said; // in the message, German and English
    app::StartSystem system = app::StartSystem::X11;
};

class StartFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(StartFailure, SaysWhatIsMissingAndWhatToDoInGermanAndEnglish)
{
    const FailureCase &c = GetParam();
    const QString message = startFailureMessage(c.qtMessages, c.display, c.system);
    for (const QString &text : c.said)
        EXPECT_TRUE(message.contains(text)) << text.toStdString() << " not in:\n" << message.toStdString();
    // German has to open the message and English has to begin on a line of its own, which is why
    // the English check below includes the line break.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Vantrello kann nicht starten: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\nVantrello cannot start: "))) << message.toStdString();
    // Qt's own advice must not be passed on. The check has force in the rows that feed in qtFatal,
    // since that text contains this very word.
    EXPECT_FALSE(message.contains(QStringLiteral("Reinstalling")));
    // Two of the Windows rows pass ":0" as the display, so advice meant for X11 would show up here
    // if the system were ignored.
    if (c.system == app::StartSystem::Windows) {
        EXPECT_FALSE(message.contains(QStringLiteral("Debian"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("DISPLAY"))) << message.toStdString();
    }
}

// Shared by most rows as the last message. Its list of plugins matters too: "PluginNotInstalled"
// expects "minimal, offscreen, xcb" to come back in the message.
const QString qtFatal = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: minimal, offscreen, xcb.\n");

// Several rows share the line about a plugin that was found but not loaded, so the cause must come
// from the other messages. With "could not connect to display" it is the display, unset or
// unreachable depending on the display value; without it, the plugin itself. On Windows the same
// display line must not win over the plugin. For an unknown message, the closing quotation mark
// right after "Something went wrong" shows that only its first line is quoted.
INSTANTIATE_TEST_SUITE_P(
    Start, StartFailure,
    ::testing::Values(
        FailureCase{"NoDisplaySet",
                    {"could not connect to display ",
                     "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
                     qtFatal},
                    "",
                    {"DISPLAY ist nicht gesetzt", "DISPLAY is not set", "DISPLAY=:0"}},
        FailureCase{"DisplayNotAnswering",
                    {"could not connect to display :77",
                     "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
                     qtFatal},
                    ":77",
                    {"„:77“ ist nicht erreichbar", "\":77\" cannot be reached"}},
        FailureCase{"NoWaylandCompositor",
                    {"Failed to create wl_display (No such file or directory)",
                     "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.",
                     qtFatal},
                    ":0",
                    {"keine Wayland-Anzeige", "no Wayland display to connect to", "QT_QPA_PLATFORM"}},
        FailureCase{"PluginNotInstalled",
                    {"Could not find the Qt platform plugin \"wayland\" in \"\"", qtFatal},
                    ":0",
                    {"„wayland“ ist nicht installiert", "\"wayland\" is not installed", "qt6-wayland",
                     "QT_QPA_PLATFORM", "minimal, offscreen, xcb"}},
        FailureCase{"NoPluginsAtAll",
                    {"Could not find the Qt platform plugin \"xcb\" in \"\"",
                     "This application failed to start because no Qt platform plugin could be initialized."},
                    ":0",
                    {"„xcb“ ist nicht installiert", "\"xcb\" is not installed", "libqt6gui6"}},
        FailureCase{
            "PluginNotLoading",
            {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.", qtFatal},
            ":0",
            {"„xcb“ ist installiert, startet aber nicht", "\"xcb\" is installed but does not start",
             "QT_DEBUG_PLUGINS=1"}},
        FailureCase{"AnythingElse",
                    {"Something went wrong\nin detail"},
                    ":0",
                    {"Qt meldet „Something went wrong“", "Qt reports \"Something went wrong\""}},
        // A Windows program is a folder: what is missing is a file in it, and
        // no Debian package or display is named.
        FailureCase{"WindowsPluginMissing",
                    {"Could not find the Qt platform plugin \"windows\" in \"\"", qtFatal},
                    ":0",
                    {"„windows“ fehlt im Ordner „platforms“ neben vantrello.exe", "ZIP-Archiv vollständig",
                     "\"windows\" is missing from the folder \"platforms\" beside vantrello.exe"},
                    app::StartSystem::Windows},
        FailureCase{"WindowsPluginNotLoading",
                    {"could not connect to display :0",
                     "Could not load the Qt platform plugin \"windows\" in \"\" even though it was found.",
                     qtFatal},
                    ":0",
                    {"„windows“ ist da, startet aber nicht", "a DLL in the program's folder is missing",
                     "Install Vantrello again"},
                    app::StartSystem::Windows},
        FailureCase{"WindowsAnythingElse",
                    {"Something went wrong\nin detail"},
                    "",
                    {"Qt meldet „Something went wrong“", "give this text to your IT support"},
                    app::StartSystem::Windows}),
    [](const auto &info) { return std::string(info.param.name); });

struct FontCase
{
    const char *name;
    QStringList installed;
    QStringList missing;
};

class FontsWithoutStandIn : public ::testing::TestWithParam<FontCase>
{
};

TEST_P(FontsWithoutStandIn, ListsTheNamedFontsWithNeitherThemselvesNorTheirStandIn)
{
    const FontCase &c = GetParam();
    // The lookup below asks this set and not the system, so the result does not depend on the
    // fonts of the machine running the test.
    const QSet<QString> installed(c.installed.begin(), c.installed.end());
    EXPECT_EQ(platform::fontsWithoutStandIn(programmSchriften(),
                                            [&](const QString &f) { return installed.contains(f); }),
              c.missing);
}

// In "OnlyASansSerif", Liberation Sans covers both Arial and MS Sans Serif, which leaves two of
// the four fonts to report; DejaVu Sans stands in for none of them.
INSTANTIATE_TEST_SUITE_P(
    Start, FontsWithoutStandIn,
    ::testing::Values(
        FontCase{"StandInsInstalled", {"Liberation Sans", "Liberation Serif", "Liberation Mono"}, {}},
        FontCase{"WindowsFontsInstalled", {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"}, {}},
        FontCase{"OnlyASansSerif",
                 {"Liberation Sans", "DejaVu Sans"},
                 {"Times New Roman (Liberation Serif)", "Courier New (Liberation Mono)"}},
        FontCase{"NoFonts",
                 {},
                 {"Arial (Liberation Sans)", "Times New Roman (Liberation Serif)",
                  "Courier New (Liberation Mono)", "MS Sans Serif (Liberation Sans)"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MissingFontsWarning, NamesTheFontsAndThePackageInGermanAndEnglishOrSaysNothing)
{
    // With nothing missing the text is empty, so a caller can tell from it that there is nothing
    // to warn of.
    EXPECT_TRUE(app::missingFontsWarning({}).isEmpty());
    const QString warning = app::missingFontsWarning({"Courier New (Liberation Mono)"});
    EXPECT_TRUE(warning.contains(QStringLiteral("Warnung"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("warning"))) << warning.toStdString();
    // Two, because the German and the English part each name the font.
    EXPECT_EQ(warning.count(QStringLiteral("Courier New (Liberation Mono)")), 2);
    EXPECT_TRUE(warning.contains(QStringLiteral("fonts-liberation")));
}

} // namespace

// The menus are in the windows: Qt is never to look for a global menu on the
// session bus, where a bus that does not answer would hold the start up.
TEST(PrepareStart, KeepsTheMenusInTheWindows)
{
    // Switched off first, as a value left by an earlier test would otherwise satisfy the check.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
    app::prepareStart();
    app::finishStart();
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
}

// Qt looks only once for a screen reader; the bridge is on whenever the
// accessibility bus is there, so that one started later finds the program.
TEST(PrepareStart, KeepsTheAccessibilityBridgeOnForAScreenReaderStartedLater)
{
    // Removed first so that only a value set by the start itself can pass.
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    app::prepareStart();
    app::finishStart();
    // qgetenv returns an empty array for a variable that is not set, so elsewhere than on X11 this
    // expects the variable to stay unset or empty.
    EXPECT_EQ(qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
              app::thisSystem == app::StartSystem::X11 ? QByteArray("1") : QByteArray());
}

namespace {

// A Qt message handler is a plain function without captures, so the handler and the test share the
// list through this static.
QStringList &recorded()
{
    static QStringList messages;
    return messages;
}

void record(QtMsgType, const QMessageLogContext &, const QString &message)
{
    recorded() << message;
}

} // namespace

// A screen reader answering a key later than Qt waits for is no fault: the key
// arrives all the same, and nothing goes to standard error. Other messages do.
TEST(FinishStart, LeavesOutOnlyQtsNoteOfALateKeyAnswer)
{
    // Installed before prepareStart, because a message let through after the start is expected to
    // end up in this handler. The previous one is kept to be put back.
    const QtMessageHandler before = qInstallMessageHandler(record);
    app::prepareStart();
    app::finishStart();
    // Drops whatever the two calls may have logged themselves, so that the list holds only what
    // follows.
    recorded().clear();
    qWarning("QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\" \"Did not receive a "
             "reply.\"");
    qWarning("something else");
    // Put back before the comparison; otherwise messages from later tests would go on being
    // collected here.
    qInstallMessageHandler(before);
    // One comparison covers both halves: the late key note is gone, and the other message has
    // arrived exactly once.
    EXPECT_EQ(recorded(), QStringList{"something else"});
}
