// SPDX-License-Identifier: GPL-3.0-or-later
// The title card: centred on its first event, sliding away row by row on the
// next, and brought back by "&Info".
#include "support/WaitUntil.h"
#include "MainFixture.h"

#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/Colors.h"

namespace {

// Records each move of the card's window and whether it was painted at its
// new place before the next move.
class Bewegungen final : public QObject
{
public:
    Bewegungen(QWidget *w, const Zustand &zustand) : m_widget(w), m_zustand(zustand)
    {
        w->installEventFilter(this);
    }
    ~Bewegungen() override { m_widget->removeEventFilter(this); }

    std::vector<int> tops;
    std::vector<int> takte;
    int ungemalt = 0;   // moves not painted before the next one
    int unsichtbar = 0; // moves while hidden

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move) {
            if (!tops.empty() && !m_gemalt)
                ++ungemalt;
            unsichtbar += !m_widget->isVisible();
            tops.push_back(m_widget->y());
            takte.push_back(m_zustand.Takt);
            m_gemalt = false;
        } else if (event->type() == QEvent::Paint) {
            m_gemalt = true;
        }
        return false;
    }

private:
    QWidget *m_widget;
    const Zustand &m_zustand;
    bool m_gemalt = true;
};

std::vector<int> reihe(int von, int bis)
{
    std::vector<int> r;
    for (int y = von; y <= bis; ++y)
        r.push_back(y);
    return r;
}

class InfoPanelTest : public MainFixture
{
protected:
    void SetUp() override
    {
        // Also waits until the window is exposed: only then does a move paint.
        setzeEntwurfsgroesse();
        // The card's designed size, whatever the screen's scaling made of it.
        mainform.Panel1.setWidth(431);
        mainform.Panel1.setHeight(246);
        // Back to the state at start: enabled at 100 ms.
        mainform.Timer2.setEnabled(true);
        ASSERT_EQ(mainform.Timer2.interval(), 100);
    }

    void ereignis() { mainform.Timer2Timer(); }
};

TEST_F(InfoPanelTest, FirstEventCentresTheCardAndLeavesIt3000ms)
{
    ereignis();
    EXPECT_EQ(mainform.Panel1.left(), 96);
    EXPECT_EQ(mainform.Panel1.top(), 173);
    EXPECT_TRUE(mainform.Panel1.visible());
    EXPECT_EQ(mainform.Timer2.interval(), 3000);
    EXPECT_TRUE(mainform.Timer2.enabled());
}

struct Rutsch
{
    const char *name;
    int breite, hoehe;
    int left, top;
};

class SlideTest : public InfoPanelTest, public ::testing::WithParamInterface<Rutsch>
{
};

TEST_P(SlideTest, SecondEventSlidesOneRowAtATimeThenHides)
{
    const Rutsch &r = GetParam();
    setzeBildgroesse(r.breite, r.hoehe);
    ereignis();
    ASSERT_EQ(mainform.Panel1.left(), r.left);
    ASSERT_EQ(mainform.Panel1.top(), r.top);

    std::vector<int> tops{mainform.Panel1.top()};
    {
        Bewegungen b(mainform.Panel1.widget(), zustand);
        ereignis();
        tops.insert(tops.end(), b.tops.begin(), b.tops.end());
        EXPECT_EQ(b.ungemalt, 0);
        EXPECT_EQ(b.unsichtbar, 0);
    }
    EXPECT_EQ(tops, reihe(r.top, r.hoehe));
    EXPECT_EQ(mainform.Panel1.top(), r.hoehe);
    EXPECT_EQ(mainform.Panel1.left(), r.left);
    EXPECT_FALSE(mainform.Panel1.visible());
    EXPECT_FALSE(mainform.Timer2.enabled());
    EXPECT_EQ(mainform.Timer2.interval(), 3000);
}

INSTANTIATE_TEST_SUITE_P(Images, SlideTest,
                         ::testing::Values(Rutsch{"Design", 624, 593, 96, 173},
                                           // Smaller than the card: negative, truncated towards zero.
                                           Rutsch{"SmallerThanTheCard", 400, 100, -15, -73}),
                         [](const auto &info) { return std::string(info.param.name); });

struct InfoFall
{
    const char *name;
    int ereignisseVorher; // 0 start, 1 shown, 2 gone
    int neueHoehe;        // the window resized before "&Info"; 0 for no change
    int top;
    int interval;
};

class InfoTest : public InfoPanelTest, public ::testing::WithParamInterface<InfoFall>
{
};

TEST_P(InfoTest, InfoCentresVerticallyOnlyAndLeavesTheCountdownAlone)
{
    const InfoFall &f = GetParam();
    for (int i = 0; i < f.ereignisseVorher; ++i)
        ereignis();
    if (f.neueHoehe)
        setzeBildgroesse(524, f.neueHoehe);
    const int left = mainform.Panel1.left();
    const bool stand = mainform.Panel1.visible() && mainform.Panel1.top() == f.top;
    {
        Bewegungen b(mainform.Panel1.widget(), zustand);
        mainform.Info1Click();
        EXPECT_EQ(b.tops.empty(), stand);
    }
    EXPECT_EQ(mainform.Panel1.top(), f.top);
    EXPECT_EQ(mainform.Panel1.left(), left);
    EXPECT_TRUE(mainform.Panel1.visible());
    EXPECT_TRUE(mainform.Timer2.enabled());
    EXPECT_EQ(mainform.Timer2.interval(), f.interval);

    // The next event centres both ways; from start it is still the first one.
    ereignis();
    const int breite = mainform.IGraph.width();
    if (f.ereignisseVorher == 0) {
        EXPECT_EQ(mainform.Panel1.left(), (breite - 431) / 2);
        EXPECT_TRUE(mainform.Panel1.visible());
        EXPECT_EQ(mainform.Timer2.interval(), 3000);
    } else {
        EXPECT_FALSE(mainform.Panel1.visible());
        EXPECT_EQ(mainform.Panel1.left(), (breite - 431) / 2);
        EXPECT_EQ(mainform.Panel1.top(), mainform.IGraph.height());
    }
}

INSTANTIATE_TEST_SUITE_P(States, InfoTest,
                         ::testing::Values(InfoFall{"Start", 0, 0, 173, 100},
                                           InfoFall{"Shown", 1, 0, 173, 3000},
                                           InfoFall{"Gone", 2, 0, 173, 3000},
                                           // (493 − 246) div 2; the left stays until the next event.
                                           InfoFall{"GoneAfterResize", 2, 493, 123, 3000}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InfoPanelTest, OnTheRealTimerTheCardComesAndGoesAndNoTickInterruptsTheSlide)
{
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    // The clock starts before the timer does, so a slow start cannot make
    // the card's time look short.
    QElapsedTimer uhr;
    uhr.start();
    mainform.Start1Click();
    Bewegungen b(mainform.Panel1.widget(), zustand);

    ASSERT_TRUE(QTest::qWaitFor([&] { return mainform.Timer2.interval() == 3000; }, testkit::patienceMs));
    const qint64 gezeigt = uhr.elapsed();
    EXPECT_GE(gezeigt, 90);
    EXPECT_EQ(mainform.Panel1.left(), 96);
    EXPECT_EQ(mainform.Panel1.top(), 173);
    EXPECT_TRUE(mainform.Panel1.visible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !mainform.Panel1.visible(); }, testkit::patienceMs));
    EXPECT_GE(uhr.elapsed() - gezeigt, 2900);
    EXPECT_FALSE(mainform.Timer2.enabled());
    ASSERT_GE(b.tops.size(), 420u);
    const std::vector<int> slide(b.tops.end() - 420, b.tops.end());
    EXPECT_EQ(slide, reihe(174, 593));
    EXPECT_EQ(b.ungemalt, 0);
    const std::vector<int> takte(b.takte.end() - 420, b.takte.end());
    EXPECT_EQ(takte, std::vector<int>(420, takte.front())) << "an animation tick ran during the slide";
    EXPECT_GT(zustand.Takt, 20);
}

TEST_F(InfoPanelTest, LabelsCarryTheirTextsAndTheEmblemLiesAboveTheDedication)
{
    struct Beschriftung
    {
        const platform::Label &label;
        const char *text;
        QRgb farbe;
        bool fett;
        bool durchsichtig;
    };
    const TMainform &m = mainform;
    namespace c = platform::colors;
    for (const Beschriftung &l :
         {Beschriftung{m.LTitel, "Korsimbra", c::red, false, false},
          Beschriftung{m.Label1, "  geschrieben von Olmvester     Pirnhalde", c::navy, false, false},
          Beschriftung{m.Label2, "für die Schülerinnen und Schüler der", c::black, false, false},
          Beschriftung{m.Label3, "KAP", c::red, true, false},
          Beschriftung{m.Label4, "MUR", c::red, true, false},
          Beschriftung{m.Label5, "QE", c::blue, true, true}}) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(l.label.caption(), QString(l.text));
        EXPECT_EQ(l.label.fontColor(), QColor(l.farbe));
        EXPECT_EQ(l.label.font().bold(), l.fett);
        EXPECT_EQ(l.label.transparent(), l.durchsichtig);
    }
    EXPECT_EQ(m.LTitel.color(), c::menu());

    // Where "QE" overlaps the dedication line, both its blue letters and the
    // black text beneath them show.
    const QImage bild = mainform.Panel1.widget()->grab().toImage();
    const QRect ueberlapp =
        QRect(m.Label5.left(), m.Label5.top(), m.Label5.width(), m.Label5.height())
            .intersected(QRect(m.Label2.left(), m.Label2.top(), m.Label2.width(), m.Label2.height()));
    ASSERT_FALSE(ueberlapp.isEmpty());
    int blau = 0;
    int schwarz = 0;
    for (int y = ueberlapp.top(); y <= ueberlapp.bottom(); ++y) {
        for (int x = ueberlapp.left(); x <= ueberlapp.right(); ++x) {
            const QRgb p = bild.pixel(x, y) | 0xff000000u;
            blau += p == c::blue;
            schwarz += p == c::black;
        }
    }
    EXPECT_GT(blau, 0);
    EXPECT_GT(schwarz, 0);
}

} // namespace
