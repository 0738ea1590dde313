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
    onKey(QKeySequence::Print, [this] { printButton.press(); });
    if (size == PreviewSize::maximised) {
        fillScreen();
        window()->setWindowState(Qt::WindowMaximized);
    }
}

} // namespace borvantis::print
