// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppIdentity.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;

namespace {

// Colours in a rendered icon: a blank one has none.
bool hasVisiblePixels(const QIcon &icon)
{
    const QImage image = icon.pixmap(48, 48).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

TEST(AppIdentity, BuiltInIconWhenNoThemeHasOne)
{
    // An empty theme search path: only the compiled-in SVG can give a picture.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QTemporaryDir empty;
    QIcon::setThemeSearchPaths({empty.path()});
    const QIcon icon = appIcon();
    QIcon::setThemeSearchPaths(searchPaths);
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(hasVisiblePixels(icon));
}

TEST(AppIdentity, SetsDesktopFileNameAndWindowIcon)
{
    applyAppIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(VANTRELLO_APP_ID));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_TRUE(hasVisiblePixels(QApplication::windowIcon()));
}
