#pragma once

#include "platform/forms/control.h"
#include "platform/print/document.h"

namespace borvantis::print {

/// A document's pages, one under the other. Only those in view are painted.
class PageView : public Control {
public:
    explicit PageView(const Document& document);

    int pageCount() const;
    /// The page being read, counted from 0.
    int page() const;
    void goTo(int page);

    /// In per cent of the paper's real size.
    int zoom() const;
    void zoomBy(int steps);

protected:
    void attached() override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    class Area;
    Area& area() const;
};

} // namespace borvantis::print
