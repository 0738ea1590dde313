#pragma once

#include "platform/forms/kit.h"
#include "platform/print/forms/page_view.h"

namespace borvantis::print {

enum class PreviewSize { maximised, normal };

/// Shows a document's pages, with paging, zoom and a print button.
class Preview : public Form {
public:
    /// The document outlives the form. `print` is what the print button does.
    Preview(Desk& desk, const Document& document, Handler print, PreviewSize size = PreviewSize::maximised);

    const Document& document() const { return document_; }

private:
    const Document& document_;
    PageView pages{document_};
    Label position{[this] { return QString("Page %1 of %2").arg(pages.page() + 1).arg(pages.pageCount()); }};
    Label zoom{[this] { return QString("%1%").arg(pages.zoom()); }};
    PictureButton first{"first", "First Page", [this] { pages.goTo(0); }};
    PictureButton previous{"previous", "Previous Page", [this] { pages.goTo(pages.page() - 1); }};
    PictureButton next{"next", "Next Page", [this] { pages.goTo(pages.page() + 1); }};
    PictureButton last{"last", "Last Page", [this] { pages.goTo(pages.pageCount() - 1); }};
    PictureButton zoomOut{"zoom_out", "Zoom Out", [this] { pages.zoomBy(-1); }};
    PictureButton zoomIn{"zoom_in", "Zoom In", [this] { pages.zoomBy(1); }};
    PictureButton printButton;
    CloseButton closeButton;
};

} // namespace borvantis::print
