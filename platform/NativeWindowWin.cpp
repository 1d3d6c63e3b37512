// SPDX-License-Identifier: GPL-3.0-or-later
// The functions of NativeWindow.h, PaintedNow.h and SystemFonts.h on Windows,
// where the program runs on Qt's windows platform and no X server is involved.
#include "platform/NativeWindow.h"

#include <QWidget>
#include <QWindow>

#include <string>

#include <windows.h>

#include "platform/PaintedNow.h"
#include "platform/SystemFonts.h"

namespace platform::native {

void setSkipTaskbar(QWidget *window)
{
    // Windows gives a task bar button to every top-level window that has no
    // owner. A window owned by another is kept in front of its owner, so the
    // dialog is owned by a window that is never shown: no button of its own,
    // and the main window can still come in front of it.
    if (!window || !window->isWindow())
        return;
    static QWindow *const owner = [] {
        auto *hidden = new QWindow; // lives as long as the program
        hidden->create();
        return hidden;
    }();
    window->winId();
    if (QWindow *handle = window->windowHandle(); handle && handle->transientParent() != owner)
        handle->setTransientParent(owner);
}

QEvent::Type frameExtentsChanged()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void watchFrameExtents()
{
    // Windows reports the frame with every move and resize.
}

} // namespace platform::native

namespace platform {

void showPaintedNow()
{
    GdiFlush();
    // A look at the queue that takes nothing from it and dispatches nothing:
    // wine shows the window surfaces painted so far when a thread looks.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
}

namespace {

// The family the system's font substitutes name for a family, if any.
std::wstring substituteOf(const wchar_t *family)
{
    wchar_t value[LF_FACESIZE] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                     family, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    return value;
}

} // namespace

bool systemMenuFontFits()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return true;
    HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    if (!font)
        return true;
    HDC screen = GetDC(nullptr);
    HGDIOBJ before = SelectObject(screen, font);
    TEXTMETRICW drawn{};
    wchar_t drawnFamily[LF_FACESIZE] = {};
    const bool known = GetTextMetricsW(screen, &drawn) && GetTextFaceW(screen, LF_FACESIZE, drawnFamily) > 0;
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    if (!known)
        return true;
    const wchar_t *asked = metrics.lfMenuFont.lfFaceName;
    const std::wstring substitute = substituteOf(asked);
    const bool itself = _wcsicmp(drawnFamily, asked) == 0 ||
        (!substitute.empty() && _wcsicmp(drawnFamily, substitute.c_str()) == 0);
    return itself && (drawn.tmPitchAndFamily & 0xF0) != FF_ROMAN;
}

} // namespace platform
