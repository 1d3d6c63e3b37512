// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Control.h"
#include "platform/ScreenFit.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QMainWindow;

namespace platform {

// A top-level window with a menu bar and a client area holding its controls.
// The first form created is the application's main form: closing it (close
// box, system menu, Alt+F4 or close()) ends the program, also while other
// windows are open. Closing any other form only hides it. Forms have no
// parent window, so none is kept in front of another.
class Form : public Container
{
public:
    Form();
    ~Form() override;
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    QMainWindow *window() const { return m_window; }
    QWidget *hostWidget() const override;
    bool isMainForm() const;

    void setCaption(const QString &caption);
    QString caption() const;
    void setClientColor(QColor color);
    void setFont(const QFont &font);
    QFont font() const { return m_font; }

    // Frame bounds in px of the screen.
    void setBounds(int left, int top, int width, int height);
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    int clientWidth() const;
    int clientHeight() const;

    // Makes the form visible, brings it to the front and activates it; an
    // already visible form is only brought to the front and activated.
    void show();
    void showMaximized();
    // Called once the window shown maximized has taken its maximized size,
    // which the window manager may give it only a while after showMaximized().
    void setOnMaximized(std::function<void()> handler);
    void hide();
    bool visible() const;
    void close();

    // The resolution rule for a window designed at designPpi: the window font's
    // pixel height is scaled by ppi/designPpi, rounded; if the cell height of
    // "0" in that font is then h and not designTextHeight, every control's
    // edges and own font heights are scaled by h/designTextHeight. Nothing
    // happens when ppi equals designPpi.
    void scaleForScreen(int designPpi, int designTextHeight, int ppi);

    // A key press anywhere in the form, before the focused control sees it;
    // return true to consume it. The dialog uses this for Enter and Alt+F.
    void setKeyFilter(std::function<bool(QKeyEvent *)> filter);

protected:
    QRect alignArea() const override;

private:
    friend class FormWindow;
    // The main form minimized or restored: the other windows go and come
    // back with it.
    void mainFormMinimized(bool minimized);
    void placeFrame(QRect frame);
    // Places the frame now and again once the window manager has framed it.
    void placeBounds(QRect frame);
    // Moves a window in its normal state onto its screen's available area,
    // or back to its own frame once the area holds that again.
    void fitOnScreenIfNormal();
    void windowResized();
    // Maps the window; other forms than the main form have no task bar entry.
    void showWindow();
    // Whether the window manager has framed the window in its normal state.
    bool frameKnown() const;
    QMargins frameMargins() const; // in px, as Qt knows them now
    // Places bounds that waited for the frame, once it is known.
    void frameMayBeKnown();

    QMainWindow *m_window;
    QWidget *m_client;
    QString m_caption;
    QColor m_clientColor;
    QFont m_font;
    std::function<bool(QKeyEvent *)> m_keyFilter;
    bool m_keyFilterInstalled = false;
    bool m_hiddenWithMainForm = false;
    std::function<void()> m_onMaximized;
    QSize m_sizeBeforeMaximized;
    bool m_awaitingMaximizedSize = false;
    // Bounds set before the frame was known, placed again once it is.
    QRect m_boundsAwaitingFrame;
    static constexpr int maxFramePlacements = 3;
    static constexpr int frameSettlingMs = 1000;
    int m_framePlacements = 0;
    QMargins m_placedWithMargins;
    QTimer m_frameSettling; // ends the waiting once the frame has settled
    ScreenFit m_screenFit;
};

} // namespace platform
