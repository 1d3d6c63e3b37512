// SPDX-License-Identifier: GPL-3.0-or-later
// A screen reader asks a number field for the place of every character of
// its text: the longest text a paste leaves, with the caret at its start and
// at its end (scrolled), and once more after each change of the text.
#include "platform/Control.h"
#include "platform/SpinEdit.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

class Host final : public platform::Container
{
public:
    Host() { m_window.resize(400, 120); }
    QWidget *hostWidget() const override { return &m_window; }
    void show() { m_window.show(); }

protected:
    QRect alignArea() const override { return m_window.rect(); }

private:
    mutable QWidget m_window;
};

// Every character's place of the longest text, args: the caret at the
// start (0) or at the end (1); the text is set anew before each round, so
// each round measures it afresh.
void AllExtentsOfTheLongestText(benchmark::State &state)
{
    Host host;
    platform::SpinEdit field(host);
    field.setBounds(20, 20, 120, 26);
    host.show();
    QLineEdit *line = field.lineEdit();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(line)->textInterface();
    const int length = line->maxLength();
    long sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.setText(QString(length, state.iterations() % 2 ? u'8' : u'9'));
        line->setCursorPosition(state.range(0) ? length : 0);
        line->repaint();
        state.ResumeTiming();
        for (int i = 0; i < length; ++i)
            sum += text->characterRect(i).left();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(AllExtentsOfTheLongestText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
