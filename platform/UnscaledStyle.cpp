// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UnscaledStyle.h"

#include <QFontMetrics>
#include <QImage>
#include <QStyleOption>
#include <QWidget>

namespace platform {

namespace {

constexpr const char *unscaledProperty = "vantrelloUnscaled";

// Qt's styles read the resolution they scale by from the option's font
// metrics; these are the widget's font's at 96 ppi.
QFontMetrics metricsAt96Ppi(const QFont &font)
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 per inch
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return QFontMetrics(font, &device);
}

} // namespace

#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
// The look of the Linux program: the Windows style paints the menu bar white
// and draws controls of its own sizes; a page's default is not certain.
UnscaledStyle::UnscaledStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
#else
UnscaledStyle::UnscaledStyle() = default;
#endif

void UnscaledStyle::setScaled(QWidget *window, bool scaled)
{
    window->setProperty(unscaledProperty, !scaled);
}

bool UnscaledStyle::inUnscaledWindow(const QWidget *widget)
{
    return widget && widget->window()->property(unscaledProperty).toBool();
}

int UnscaledStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (!inUnscaledWindow(widget))
        return QProxyStyle::pixelMetric(metric, option, widget);
    const QFontMetrics fixed = metricsAt96Ppi(widget->font());
    if (!option) {
        QStyleOption own;
        own.initFrom(widget);
        own.fontMetrics = fixed;
        return QProxyStyle::pixelMetric(metric, &own, widget);
    }
    // The caller's option, of whatever kind it is, with only its font metrics
    // changed for the call; every caller passes an option of its own.
    auto *changed = const_cast<QStyleOption *>(option);
    const QFontMetrics saved = changed->fontMetrics;
    changed->fontMetrics = fixed;
    const int value = QProxyStyle::pixelMetric(metric, changed, widget);
    changed->fontMetrics = saved;
    return value;
}

} // namespace platform
