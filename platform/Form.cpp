// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Form.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>

#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/UnscaledStyle.h"
#include "platform/WebPage.h"
#include "platform/NativeWindow.h"

namespace platform {

namespace {

// Every form alive, in creation order: the main form takes the others along
// when it is minimized.
std::vector<Form *> &allForms()
{
    static std::vector<Form *> forms;
    return forms;
}

// The client area: the host of the form's controls, filled with the client
// colour; a new size lays the aligned controls out again.
class ClientWidget final : public QWidget
{
public:
    explicit ClientWidget(Form &form) : m_form(form) { setAutoFillBackground(true); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_form.realign();
    }

private:
    Form &m_form;
};

} // namespace

class FormWindow final : public QMainWindow
{
public:
    explicit FormWindow(Form &form) : m_form(form) {}

    // A key press for a widget of this window goes to the form's key filter
    // before the focused control or any shortcut sees it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QMainWindow::eventFilter(watched, event);
        auto *target = qobject_cast<QWidget *>(watched);
        if (!target || target->window() != this || !m_form.m_keyFilter)
            return QMainWindow::eventFilter(watched, event);
        // An event the focused widget left unhandled travels on to its
        // parents; the filter has seen it already.
        const QWidget *focus = QApplication::focusWidget();
        if (focus && focus != target && target->isAncestorOf(focus))
            return false;
        if (!m_form.m_keyFilter(static_cast<QKeyEvent *>(event)))
            return false;
        // Accepting the override keeps a shortcut from taking the key.
        event->accept();
        return true;
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QMainWindow::event(event);
        if (event->type() == native::frameExtentsChanged()) {
            m_form.frameMayBeKnown();
            return true;
        }
        if (event->type() == QEvent::Resize)
            m_form.windowResized();
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::ActivationChange:
            m_form.frameMayBeKnown();
            break;
        default:
            break;
        }
        return handled;
    }

    void closeEvent(QCloseEvent *event) override
    {
        // Closing the main form ends the program, whatever else is open;
        // any other form is only hidden.
        if (m_form.isMainForm()) {
            QCoreApplication::quit();
            // A page's loop does not return from exec().
            web::endProgram();
        }
        event->accept();
    }

    void changeEvent(QEvent *event) override
    {
        QMainWindow::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && m_form.isMainForm())
            m_form.mainFormMinimized(isMinimized());
    }

private:
    Form &m_form;
};

namespace {

void applyClientColor(QWidget *client, QColor color)
{
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, color);
    client->setPalette(pal);
}

} // namespace

Form::Form()
    : m_window(new FormWindow(*this)), m_client(new ClientWidget(*this)), m_clientColor(colors::buttonFace())
{
    m_window->setCentralWidget(m_client);
    UnscaledStyle::setScaled(m_window, false);
    applyClientColor(m_client, m_clientColor);
    m_font = m_client->font();
    allForms().push_back(this);
    if (Application *app = Application::instance())
        app->formCreated(this);
    native::watchFrameExtents();
    m_frameSettling.setSingleShot(true);
    m_frameSettling.setInterval(frameSettlingMs);
    QObject::connect(&m_frameSettling, &QTimer::timeout, [this] { m_boundsAwaitingFrame = QRect(); });
    // A screen that shrinks (or goes) takes no window with it; one that grows
    // again gives a window fitted to it its own frame back.
    const auto screenChanged = [this] {
        if (m_window->isVisible())
            fitOnScreenIfNormal();
    };
    const auto watch = [this, screenChanged](QScreen *screen) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, m_window, screenChanged);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, m_window, watch);
    QObject::connect(qApp, &QGuiApplication::screenRemoved, m_window, screenChanged);
}

Form::~Form()
{
    if (Application *app = Application::instance())
        app->formDestroyed(this);
    auto &forms = allForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    // The window owns the client area and every control's widget.
    delete m_window;
}

QWidget *Form::hostWidget() const
{
    return m_client;
}

bool Form::isMainForm() const
{
    const Application *app = Application::instance();
    return app && app->mainForm() == this;
}

void Form::setCaption(const QString &caption)
{
    m_caption = caption;
    // Qt titles a window without a title with the program's name; a blank
    // keeps the title bar as empty as the caption.
    m_window->setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
}

QString Form::caption() const
{
    return m_caption;
}

void Form::setClientColor(QColor color)
{
    if (color == m_clientColor)
        return;
    m_clientColor = color;
    applyClientColor(m_client, color);
}

void Form::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    // The controls inherit it from the client area; the menu bar keeps the
    // system's menu font.
    m_client->setFont(font);
}

void Form::setBounds(int left, int top, int width, int height)
{
    // Bounds the program sets are the window's own, whatever it was fitted to.
    m_screenFit = ScreenFit();
    placeBounds(QRect(left, top, width, height));
}

void Form::placeBounds(QRect frame)
{
    // The frame's size is known only once the window manager has framed the
    // shown window in its normal state; till then the bounds wait to be
    // placed again. They are set before the placing, whose move and resize
    // events would otherwise place the bounds waiting before.
    m_boundsAwaitingFrame = frameKnown() ? QRect() : frame;
    m_framePlacements = 0;
    m_frameSettling.stop();
    placeFrame(frame);
}

bool Form::frameKnown() const
{
    const Qt::WindowStates state = m_window->windowState();
    if (!m_window->isVisible() ||
        (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    // A window manager that reports no frame leaves the client area at the
    // bounds; a frame reported later is still taken into account.
    return !frameMargins().isNull();
}

void Form::frameMayBeKnown()
{
    if (m_boundsAwaitingFrame.isNull() || !frameKnown())
        return;
    // The frame a window manager reports may lag behind a change of state (a
    // restored window first reports its maximized frame): for a while the
    // bounds are placed again whenever the frame turns out other than it was
    // when they were placed, a few times at most. A move or resize alone,
    // the user's or the program's, is left as it is.
    if (!m_frameSettling.isActive())
        m_frameSettling.start();
    const QMargins margins = frameMargins();
    if ((m_framePlacements > 0 && margins == m_placedWithMargins) || m_framePlacements >= maxFramePlacements)
        return;
    ++m_framePlacements;
    m_placedWithMargins = margins;
    placeFrame(m_boundsAwaitingFrame);
}

QMargins Form::frameMargins() const
{
    const QRect outer = m_window->frameGeometry();
    const QRect inner = m_window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void Form::placeFrame(QRect frame)
{
    const QRect client = frame.marginsRemoved(frameMargins());
    m_window->setGeometry(client);
    // A hidden window lays out its client area only when shown; the controls
    // are to see the new client size at once.
    if (QLayout *layout = m_window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    realign();
}

int Form::left() const
{
    return m_window->frameGeometry().left();
}

int Form::top() const
{
    return m_window->frameGeometry().top();
}

int Form::width() const
{
    return m_window->frameGeometry().width();
}

int Form::height() const
{
    return m_window->frameGeometry().height();
}

int Form::clientWidth() const
{
    return m_client->width();
}

int Form::clientHeight() const
{
    return m_client->height();
}

void Form::fitOnScreenIfNormal()
{
    if (m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen *screen = m_window->screen();
    if (!screen)
        return;
    // Bounds still waiting for the window manager's frame are the frame the
    // window is to have; the frame Qt knows may be passing.
    const QRect frame =
        m_boundsAwaitingFrame.isNull() ? QRect(left(), top(), width(), height()) : m_boundsAwaitingFrame;
    const QRect fitted = m_screenFit.frameOn(frame, screen->availableGeometry());
    if (fitted != frame)
        placeBounds(fitted);
}

void Form::show()
{
    // A minimized window is restored to the state it had before.
    if (m_window->isMinimized())
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    fitOnScreenIfNormal();
    showWindow();
    m_window->raise();
    m_window->activateWindow();
}

void Form::showMaximized()
{
    // Bounds still waiting for the frame are what the window is restored to.
    m_sizeBeforeMaximized = m_window->size();
    m_awaitingMaximizedSize = true;
#if defined(Q_OS_WASM)
    // The page's platform puts its own title bar over a maximized window and
    // pushes the rest below the page; full screen is the whole page, and
    // follows it when the browser window is resized.
    m_window->showFullScreen();
#else
    m_window->showMaximized();
#endif
    m_window->raise();
    m_window->activateWindow();
}

void Form::showWindow()
{
    // The program has one task bar entry, the main form's.
    if (!m_window->isVisible() && !isMainForm())
        native::setSkipTaskbar(m_window);
#if defined(Q_OS_WASM)
    // show() would make any window there full screen: at its own size.
    m_window->setVisible(true);
#else
    m_window->show();
#endif
}

void Form::setOnMaximized(std::function<void()> handler)
{
    m_onMaximized = std::move(handler);
}

void Form::windowResized()
{
    // Under X11 the window manager maximizes the window some time after it
    // was asked to, and a slow one may take a second.
    const bool maximized = m_window->isMaximized() || (web::fullPage && m_window->isFullScreen());
    if (!m_awaitingMaximizedSize || !maximized || m_window->size() == m_sizeBeforeMaximized)
        return;
    m_awaitingMaximizedSize = false;
    if (m_onMaximized)
        runHandler(m_onMaximized);
}

void Form::hide()
{
    m_window->hide();
#if defined(Q_OS_WASM)
    // The page's platform leaves no window active when the active one goes;
    // a desktop's window manager activates the one below it.
    if (QApplication::activeWindow() == nullptr) {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != m_window && top->isVisible() && qobject_cast<QMainWindow *>(top)) {
                top->activateWindow();
                break;
            }
        }
    }
#endif
}

bool Form::visible() const
{
    return m_window->isVisible();
}

void Form::close()
{
    m_window->close();
}

void Form::scaleForScreen(int designPpi, int designTextHeight, int ppi)
{
    if (ppi == designPpi || designPpi <= 0 || designTextHeight <= 0)
        return;
    UnscaledStyle::setScaled(m_window, true);
    QFont scaled = m_font;
    const int pixels = scaled.pixelSize() > 0 ? scaled.pixelSize() : QFontInfo(scaled).pixelSize();
    scaled.setPixelSize(std::max(1, mulDiv(pixels, ppi, designPpi)));
    setFont(scaled);
    // The cell height of "0", internal leading included.
    const int textHeight = QFontMetrics(scaled).height();
    if (textHeight != designTextHeight)
        scaleChildren(textHeight, designTextHeight);
}

void Form::setKeyFilter(std::function<bool(QKeyEvent *)> filter)
{
    m_keyFilter = std::move(filter);
    if (!m_keyFilterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(m_window);
        m_keyFilterInstalled = true;
    }
}

QRect Form::alignArea() const
{
    return m_client->rect();
}

void Form::mainFormMinimized(bool minimized)
{
    for (Form *form : allForms()) {
        if (form == this)
            continue;
        if (minimized && form->visible()) {
            form->m_hiddenWithMainForm = true;
            form->m_window->hide();
        } else if (!minimized && form->m_hiddenWithMainForm) {
            form->m_hiddenWithMainForm = false;
            form->showWindow();
        }
    }
}

} // namespace platform
