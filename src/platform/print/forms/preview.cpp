/*
 * Arranges the preview's buttons and labels above the pages, and ties keys to the same page view
 * calls that the buttons make.
 */
#include "platform/print/forms/preview.h"

namespace borvantis::print {

Preview::Preview(Desk& desk, const Document& document, Handler print, PreviewSize size)
    : Form(desk, "Preview", "Print Preview - " + document.title),
      document_(document),
      printButton("print", "Print", std::move(print))
{
    layOut(Column{
        Row{first, previous, next, last, position, Stretch{}, zoom, zoomOut, zoomIn, printButton, closeButton},
        pages,
    });
    pages.focus();
    allowCloseBox();
    // The handler was moved into the button, so the key goes through the button to reach it.
    onKey(QKeySequence::Print, [this] { printButton.press(); });
    // Paging and zooming keys work wherever the focus is, as after a click on one of the buttons.
    onKey(Qt::Key_Home, [this] { pages.goTo(0); });
    onKey(Qt::Key_End, [this] { pages.goTo(pages.pageCount() - 1); });
    // Many keyboards have the plus sign on a shifted key, so both forms are bound.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::SHIFT | Qt::Key_Plus)})
        onKey(key, [this] { pages.zoomBy(1); });
    onKey(Qt::Key_Minus, [this] { pages.zoomBy(-1); });
    if (size == PreviewSize::maximised) {
        fillScreen();
        window()->setWindowState(Qt::WindowMaximized);
    }
}

} // namespace borvantis::print
