// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Colors.h"

#include <memory>

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace platform::colors {

QColor buttonFace()
{
    return QGuiApplication::palette().color(QPalette::Button);
}
QColor menu()
{
    return QGuiApplication::palette().color(QPalette::Window);
}
QColor windowText()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

QPalette classicPalette()
{
    // Fusion's own palette is the light one; it is built into Qt, so it is
    // there on every desktop.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette source = fusion ? fusion->standardPalette() : QPalette(QColor(239, 239, 239));
    // Every role set, so that nothing of a theme's palette shows through.
    QPalette classic;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            if (r == QPalette::NoRole)
                continue;
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            classic.setBrush(group, role, source.brush(group, role));
        }
    }
    return classic;
}

void useClassicPalette()
{
    QApplication::setPalette(classicPalette());
}

} // namespace platform::colors
