// SPDX-License-Identifier: GPL-3.0-or-later
// showPaintedNow in the browser. A page shows its canvas only once the
// script that drew it has returned to the browser, so a handler that moves a
// window step by step would show only its last step. Here the handler gives
// the browser one frame whenever a frame's time of steps has been painted
// (linked with asyncify, its stack is kept meanwhile), and nothing else of the
// program runs in that frame: the page holds the keys, clicks and touches
// that arrive, Qt's event dispatcher holds the posted events (queued calls
// among them) and the window system's queue, and the program holds its timer
// events, repaints and the window-system events sent at once; all of them
// are delivered once the handler has returned, in the order a desktop's
// message loop keeps: what was posted and queued, then the page's input,
// then the program's held events. A timer that fell due several times while
// held fires once, as a busy loop folds it elsewhere.
#include "platform/PaintedNow.h"

#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimerEvent>

#include <emscripten.h>

QT_BEGIN_NAMESPACE
// Qt's event dispatcher for the browser, as patched for this program: while
// held, posted events and window-system events wait in their queues.
void qt_wasm_set_events_held(bool held);
QT_END_NAMESPACE

namespace platform {

namespace {

// The time of one frame at 60 frames a second.
constexpr qint64 frameMs = 16;

// The page's script, as JavaScript is written.
// clang-format off
// Whether the browser can show a frame now and the handler may wait for it:
// a page that is drawn (not a hidden tab, not node), and a stack that holds
// the program alone, entered once from the browser, by a timer or by the
// release of held events, and in no other wait.
EM_JS(int, canShowFrame, (), {
    if (typeof document === 'undefined' || document.hidden || typeof Asyncify === 'undefined')
        return 0;
    // The exports go by short names in the built program: found by what they are.
    const entry = Asyncify.exportCallStack;
    const called = entry.length === 1 && Module.asm[entry[0]];
    return Asyncify.currData === null && called &&
        (called === Module.dynCall_vi || called === Module._vantrello_release_held) ? 1 : 0;
});

// The page's side of the wait: while the handler waits for a frame, the
// keys, clicks and touches that arrive are held, and given to the program
// again once the handler has returned and what was posted and queued
// meanwhile has run (vantrello_release_posted); then the program's own held
// events follow (vantrello_release_held).
EM_JS(void, holdPageInput, (), {
    const state = { waiting: false, held: [], replaying: null };
    const kinds = [ 'keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'click',
                    'dblclick', 'wheel', 'contextmenu', 'pointerdown', 'pointerup', 'pointermove',
                    'pointercancel', 'touchstart', 'touchmove', 'touchend', 'touchcancel' ];
    const hold = (event) => {
        if ((!state.waiting && !state.held.length) || state.replaying === event)
            return;
        event.stopImmediatePropagation();
        event.preventDefault();
        state.held.push({ target: event.target, event: new event.constructor(event.type, event) });
    };
    for (const kind of kinds)
        window.addEventListener(kind, hold, { capture: true, passive: false });
    // One event a task, as the browser gives them: what one of them makes
    // the page say is read before the next.
    state.release = () => {
        if (state.waiting)
            return;
        if (!state.held.length) {
            Module._vantrello_release_held();
            return;
        }
        const { target, event } = state.held.shift();
        state.replaying = event;
        target.dispatchEvent(event);
        state.replaying = null;
        setTimeout(state.release);
    };
    Module.vantrelloHalt = state;
});

// Returns to the browser until it has shown its next frame (or, should it
// draw none, a tenth of a second).
EM_ASYNC_JS(void, waitForFrame, (), {
    const halt = Module.vantrelloHalt;
    halt.waiting = true;
    await new Promise((resolve) => {
        requestAnimationFrame(() => setTimeout(resolve));
        setTimeout(resolve, 100);
    });
    halt.waiting = false;
    // Runs after the handler's next wait, or once the handler has returned.
    // What was posted and queued has a task of its own, as each held event has.
    setTimeout(() => {
        if (halt.waiting)
            return;
        Module._vantrello_release_posted();
        setTimeout(halt.release);
    });
});
// clang-format on

// Holds, while the handler waits for a frame, what would run other parts of
// the program: timer events, repaints, and events from the window system.
class Holder final : public QObject
{
public:
    bool holding = false;

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool folds = type == QEvent::Timer || type == QEvent::UpdateRequest;
        if (!holding) {
            // A timer that fires again after the handler stands for the one
            // held: it fires once.
            if (folds && !m_held.empty())
                std::erase_if(m_held, [&](const Held &h) {
                    return h.receiver == receiver && sameKind(*h.event, *event);
                });
            return false;
        }
        if (!folds && !event->spontaneous())
            return false;
        if (folds) {
            for (const Held &h : m_held) {
                if (h.receiver == receiver && sameKind(*h.event, *event))
                    return true;
            }
        }
        m_held.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

    void release()
    {
        std::vector<Held> held = std::exchange(m_held, {});
        for (const Held &h : held) {
            if (h.receiver)
                QCoreApplication::sendEvent(h.receiver, h.event.get());
        }
    }

private:
    static bool sameKind(const QEvent &a, const QEvent &b)
    {
        if (a.type() != b.type())
            return false;
        return a.type() != QEvent::Timer ||
            static_cast<const QTimerEvent &>(a).timerId() == static_cast<const QTimerEvent &>(b).timerId();
    }

    struct Held
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> m_held;
};

Holder &holder()
{
    static Holder *h = [] {
        auto *created = new Holder;
        QCoreApplication::instance()->installEventFilter(created);
        holdPageInput();
        return created;
    }();
    return *h;
}

int g_timerHandlers = 0;

} // namespace

TimerHandlerScope::TimerHandlerScope()
{
    ++g_timerHandlers;
}

TimerHandlerScope::~TimerHandlerScope()
{
    --g_timerHandlers;
}

void showPaintedNow()
{
    static QElapsedTimer sinceFrame;
    if (!sinceFrame.isValid())
        sinceFrame.start();
    if (g_timerHandlers == 0 || sinceFrame.elapsed() < frameMs || !canShowFrame() ||
        !QCoreApplication::instance())
        return;
    Holder &h = holder();
    h.holding = true;
    qt_wasm_set_events_held(true);
    waitForFrame();
    h.holding = false;
    sinceFrame.restart();
}

} // namespace platform

// Called by the page once the handler that waited for frames has returned.
extern "C" EMSCRIPTEN_KEEPALIVE void vantrello_release_held()
{
    if (QCoreApplication::instance())
        platform::holder().release();
}

// Called by the page once the handler that waited for frames has returned,
// before the page gives its held input again: what was posted, then the
// window system's queue, as the dispatcher sends them.
extern "C" EMSCRIPTEN_KEEPALIVE void vantrello_release_posted()
{
    qt_wasm_set_events_held(false);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
