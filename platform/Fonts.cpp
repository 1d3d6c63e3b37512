// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include "platform/SystemFonts.h"

namespace platform {

namespace {

FontFamilies &registered()
{
    static FontFamilies families;
    return families;
}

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
    const FontFamilies &families = registered();
    for (const FontFamilies::StandIn &s : families.standIns) {
        if (family.compare(s.family, Qt::CaseInsensitive) == 0) {
            if (QFontDatabase::hasFamily(s.standIn))
                return s.standIn;
            if (!families.lastResort.isEmpty() && QFontDatabase::hasFamily(families.lastResort))
                return families.lastResort;
            break;
        }
    }
    return family; // let fontconfig find its nearest match
}

} // namespace

void setFontFamilies(FontFamilies families)
{
    registered() = std::move(families);
}

const FontFamilies &fontFamilies()
{
    return registered();
}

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

QStringList fontsWithoutStandIn(const FontFamilies &families,
                                const std::function<bool(const QString &)> &installed)
{
    QStringList missing;
    for (const FontFamilies::StandIn &s : families.standIns) {
        if (!installed(s.family) && !installed(s.standIn))
            missing.append(QStringLiteral("%1 (%2)").arg(s.family, s.standIn));
    }
    return missing;
}

QStringList fontsWithoutStandIn(const FontFamilies &families)
{
    return fontsWithoutStandIn(families,
                               [](const QString &family) { return QFontDatabase::hasFamily(family); });
}

QFont defaultCanvasFont()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ppi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // 8 pt at the screen's resolution, rounded half away from zero.
    return makeFont(registered().canvasFamily, qRound(8.0 * ppi / 72.0));
}

void chooseMenuFont(const QString &standIn, int points)
{
    if (systemMenuFontFits() || !QFontDatabase::hasFamily(standIn))
        return;
    const QFont font(standIn, points);
    for (const char *widgetClass : {"QMenuBar", "QMenu", "QMessageBox"})
        QApplication::setFont(font, widgetClass);
}

void addBundledFonts()
{
    // Windows has no Liberation or DejaVu fonts: the program folder brings the
    // stand-ins for "MS Sans Serif" and for a serif menu font, and nothing
    // Windows has already. In the browser they are compiled into the program.
#if defined(Q_OS_WASM)
    const QDir folder(QStringLiteral(":/vantrello-fonts"));
#else
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
#endif
    for (const QString &file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
}

} // namespace platform
