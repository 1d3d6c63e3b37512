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

#include "platform/Application.h"
#include "platform/Colors.h"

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
    void closeEvent(QCloseEvent *event) override
    {
        // Closing the main form ends the program, whatever else is open;
        // any other form is only hidden.
        if (m_form.isMainForm())
            QCoreApplication::quit();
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

Form::Form() : m_window(new FormWindow(*this)), m_client(new ClientWidget(*this)), m_clientColor(colors::buttonFace())
{
    m_window->setCentralWidget(m_client);
    applyClientColor(m_client, m_clientColor);
    m_font = m_client->font();
    allForms().push_back(this);
    if (Application *app = Application::instance())
        app->formCreated(this);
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
    const QRect frame(left, top, width, height);
    placeFrame(frame);
    // Qt knows a window's frame only once it has been shown.
    m_boundsAwaitingFrame = m_window->windowHandle() ? QRect() : frame;
}

void Form::placeFrame(QRect frame)
{
    const QRect outer = m_window->frameGeometry();
    const QRect inner = m_window->geometry();
    const int frameLeft = inner.left() - outer.left();
    const int frameTop = inner.top() - outer.top();
    const int frameRight = outer.right() - inner.right();
    const int frameBottom = outer.bottom() - inner.bottom();
    m_window->setGeometry(frame.left() + frameLeft, frame.top() + frameTop, frame.width() - frameLeft - frameRight,
                          frame.height() - frameTop - frameBottom);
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

void Form::show()
{
    m_window->show();
    if (!m_boundsAwaitingFrame.isNull()) {
        placeFrame(m_boundsAwaitingFrame);
        m_boundsAwaitingFrame = QRect();
    }
    m_window->raise();
    m_window->activateWindow();
}

void Form::showMaximized()
{
    // The designed bounds are what the window is restored to.
    m_boundsAwaitingFrame = QRect();
    m_window->showMaximized();
    m_window->raise();
    m_window->activateWindow();
}

void Form::hide()
{
    m_window->hide();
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
            form->m_window->show();
        }
    }
}

} // namespace platform
