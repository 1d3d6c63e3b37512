// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

// Metric-compatible stand-ins for the Windows families the program names.
// "MS Sans Serif" has no metric twin; Liberation Sans at the same pixel
// height comes closest to its widths among the installed sans-serifs.
struct StandIn
{
    const char *windowsFamily;
    const char *replacement;
};

constexpr StandIn standIns[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
};

// Whether the family draws text at that pixel height. Windows has "MS Sans
// Serif" as a bitmap font in a few sizes only, and gives the nearest of them
// for any other: the stand-in keeps the layout instead.
bool drawsAtHeight(const QString &family, int pixelHeight)
{
    if (pixelHeight <= 0 || QFontDatabase::isSmoothlyScalable(family))
        return true;
    QFont font(family);
    font.setPixelSize(pixelHeight);
    return QFontInfo(font).pixelSize() == pixelHeight;
}

QString installedFamily(const QString &family, int pixelHeight)
{
    if (QFontDatabase::hasFamily(family) && drawsAtHeight(family, pixelHeight))
        return family;
    for (const StandIn &s : standIns) {
        if (family.compare(QLatin1String(s.windowsFamily), Qt::CaseInsensitive) == 0) {
            const QString replacement = QString::fromLatin1(s.replacement);
            if (QFontDatabase::hasFamily(replacement))
                return replacement;
            if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")))
                return QStringLiteral("DejaVu Sans");
            break;
        }
    }
    return family; // let fontconfig find its nearest match
}

} // namespace

QFont makeFont(const QString &family, int pixelHeight, bool bold, bool underline)
{
    QFont font(installedFamily(family, pixelHeight));
    if (pixelHeight > 0) // otherwise the toolkit's default size, as a height of 0 asks
        font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setUnderline(underline);
    // Exact pixels: the drawing rules know no grey edges.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QStringList fontsWithoutStandIn(const std::function<bool(const QString &)> &installed)
{
    QStringList missing;
    for (const StandIn &s : standIns) {
        const QString family = QString::fromLatin1(s.windowsFamily);
        const QString replacement = QString::fromLatin1(s.replacement);
        if (!installed(family) && !installed(replacement))
            missing.append(QStringLiteral("%1 (%2)").arg(family, replacement));
    }
    return missing;
}

QStringList fontsWithoutStandIn()
{
    return fontsWithoutStandIn([](const QString &family) { return QFontDatabase::hasFamily(family); });
}

QFont defaultCanvasFont()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ppi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // 8 pt at the screen's resolution, rounded half away from zero.
    return makeFont(QStringLiteral("MS Sans Serif"), qRound(8.0 * ppi / 72.0));
}

void addBundledFonts()
{
    // Windows has no Liberation fonts: the program folder brings the stand-in
    // for "MS Sans Serif", and nothing Windows has already.
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString &file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
}

} // namespace platform
