// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Canvas.h"
#include "platform/Control.h"

#include <functional>
#include <memory>

namespace platform {

// An image control showing its canvas unscaled from its top-left corner;
// where there is no bitmap, the parent shows through. The canvas is created at
// the first call of canvas() with the control's size at that moment and keeps
// that size when the control is resized. A change repaints only the rectangle
// it touched. A click (left button pressed and released over the image) runs
// the click handler. A control of width or height 0 (or less) at that moment
// gets an empty canvas, on which every drawing is lost, as the rule says.
// Only growCanvas() changes the canvas's size afterwards: the code that draws
// a whole picture calls it, so that a window enlarged after the first drawing
// is not clipped to its old corner for good.
class Image final : public Control
{
public:
    explicit Image(Container &parent);
    ~Image() override;

    Canvas &canvas();
    // Makes the canvas if there is none, then grows it to the control's size
    // where the control is larger; it never shrinks.
    void growCanvas();

    void setOnClick(std::function<void()> handler);

private:
    friend class ImageWidget;
    void applyColors() override; // transparent: the parent shows where there is no bitmap

    std::unique_ptr<Canvas> m_canvas;
    std::function<void()> m_onClick;
};

} // namespace platform
