// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UnscaledStyle.h"

#include <memory>

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include "platform/Form.h"

namespace {

// The font metrics of the widget's font on a screen of the given resolution,
// which is where Qt's styles read the resolution from.
QFontMetrics metricsAt(const QFont &font, int ppi)
{
    static QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(ppi / 0.0254));
    device.setDotsPerMeterY(qRound(ppi / 0.0254));
    return QFontMetrics(font, &device);
}

struct MetricCase
{
    const char *name;
    QStyle::PixelMetric metric;
};

class UnscaledForm : public ::testing::TestWithParam<MetricCase>
{
protected:
    // What the style answers for a radio button of the form on a 144 ppi screen.
    int at144(platform::Form &form) const
    {
        QRadioButton button(QStringLiteral("gleichmäßig beschleunigt"), form.hostWidget());
        QStyleOptionButton option;
        option.initFrom(&button);
        option.fontMetrics = metricsAt(button.font(), 144);
        return QApplication::style()->pixelMetric(GetParam().metric, &option, &button);
    }
    // The same style's own answer at ppi, for no widget of ours.
    int plainAt(int ppi) const
    {
        const auto *ours = qobject_cast<const QProxyStyle *>(QApplication::style());
        const std::unique_ptr<QStyle> plain(
            QStyleFactory::create(ours ? ours->baseStyle()->name() : QString()));
        if (!plain)
            return -1;
        QStyleOptionButton option;
        option.fontMetrics = metricsAt(QApplication::font(), ppi);
        return plain->pixelMetric(GetParam().metric, &option, nullptr);
    }
};

TEST_P(UnscaledForm, SizesItsControlsAsAt96PpiAndAScaledFormAsTheScreen)
{
    ASSERT_NE(plainAt(144), plainAt(96)) << "the style does not scale this metric; the case shows nothing";
    platform::Form main; // the first form is the main form
    platform::Form dialog;
    EXPECT_EQ(at144(dialog), plainAt(96));
    main.scaleForScreen(96, 16, 144);
    EXPECT_EQ(at144(main), plainAt(144));
}

INSTANTIATE_TEST_SUITE_P(
    Metrics, UnscaledForm,
    ::testing::Values(MetricCase{"RadioIndicatorWidth", QStyle::PM_ExclusiveIndicatorWidth},
                      MetricCase{"RadioIndicatorHeight", QStyle::PM_ExclusiveIndicatorHeight},
                      MetricCase{"CheckIndicatorWidth", QStyle::PM_IndicatorWidth},
                      MetricCase{"ButtonIconSize", QStyle::PM_ButtonIconSize},
                      MetricCase{"SpinBoxFrameWidth", QStyle::PM_SpinBoxFrameWidth}),
    [](const ::testing::TestParamInfo<MetricCase> &info) { return std::string(info.param.name); });

TEST(UnscaledStyle, IsTheApplicationsStyle)
{
    EXPECT_NE(dynamic_cast<platform::UnscaledStyle *>(QApplication::style()), nullptr);
}

} // namespace
