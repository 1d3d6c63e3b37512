// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QWidget;

namespace platform {

// The application's widget style: the style Qt chose, except that inside a
// form that is not scaled for the screen (the dialog) it sizes everything as
// at 96 ppi. Qt's styles grow radio indicators, margins and icons with the
// screen's resolution, which would cut the texts of controls whose places
// and fonts are fixed in pixels.
class UnscaledStyle final : public QProxyStyle
{
public:
    UnscaledStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // Marks the window as scaled by its form (or not); only unscaled ones are
    // sized as at 96 ppi.
    static void setScaled(QWidget *window, bool scaled);
    static bool inUnscaledWindow(const QWidget *widget);
};

} // namespace platform
