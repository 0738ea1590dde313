/*
 * Shows the pages as a column of white sheets in a scrolling area. The vertical scroll bar holds
 * the reading position: the page number is worked out from its value, goTo sets it, and its
 * changes refresh the form. PageView passes its calls on to Area, whose pixel sizes follow from
 * the paper, the screen's resolution and the zoom step.
 */
#include "platform/print/forms/page_view.h"

#include "platform/forms/form.h"
#include "platform/print/painting.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace borvantis::print {
namespace {

constexpr int gap = 16;
constexpr QRgb backdrop = 0xff7d8590;
constexpr std::array zooms{50, 75, 100, 125, 150, 200, 300};

} // namespace

class PageView::Area : public QAbstractScrollArea {
public:
    explicit Area(const Document& document) : document_(document), pages_(document.everyPage())
    {
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        verticalScrollBar()->setSingleStep(40);
        horizontalScrollBar()->setSingleStep(40);
    }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int zoom() const { return zooms[zoomStep_]; }

    int page() const
    {
        // The page under a point half a window below the top counts as the one being read. With a
        // pitch of 1000, a window of 600 and the bar at 750, the probe is 1050, so page 1. In a
        // window taller than a page the probe is half a pitch, so after goTo(n) this gives n.
        const int probe = verticalScrollBar()->value() + std::min(viewport()->height(), pitch()) / 2;
        return std::min(probe / pitch(), pageCount() - 1);
    }

    void goTo(int page) { verticalScrollBar()->setValue(std::clamp(page, 0, pageCount() - 1) * pitch()); }

    void zoomBy(int steps)
    {
        // The place is kept in pages, not pixels: 1500 at a pitch of 1000 is 1.5 pages, which
        // becomes 1875 at a pitch of 1250. The range is refitted before the value is set, as the
        // bar would otherwise cut the value to the old range.
        const double place = double(verticalScrollBar()->value()) / pitch();
        zoomStep_ = std::clamp(zoomStep_ + steps, 0, int(zooms.size()) - 1);
        fitScrollBars();
        verticalScrollBar()->setValue(qRound(place * pitch()));
        viewport()->update();
    }

private:
    // At 96 dots per inch and 100 per cent this is about 3.78, which makes a portrait sheet 794
    // pixels wide.
    double dotsPerMillimetre() const { return logicalDpiX() / 25.4 * zoom() / 100; }
    QSize sheet() const { return (document_.paper() * dotsPerMillimetre()).toSize(); }
    int pitch() const { return sheet().height() + gap; }

    void fitScrollBars()
    {
        // The last page can always be brought to the top, however small it is shown.
        const int lastPage = (pageCount() - 1) * pitch();
        verticalScrollBar()->setRange(0, lastPage + std::max(0, pitch() + gap - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        horizontalScrollBar()->setRange(0, std::max(0, sheet().width() + 2 * gap - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
    }

    QSize sizeHint() const override { return {sheet().width() + 4 * gap, 560}; }
    void resizeEvent(QResizeEvent*) override { fitScrollBars(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), QColor(backdrop));
        const int scrolled = verticalScrollBar()->value();
        // Centred while there is room, otherwise a gap from the left edge and moved by the
        // horizontal bar.
        const int left = std::max(gap, (viewport()->width() - sheet().width()) / 2) - horizontalScrollBar()->value();
        // One past the last page that starts in the window. Scrolled to 900 with a height of 600
        // and a pitch of 1000, pages 0 and 1 are painted.
        const int end = std::min(pageCount(), (scrolled + viewport()->height()) / pitch() + 1);
        for (int at = scrolled / pitch(); at < end; ++at) {
            painter.setTransform(QTransform::fromTranslate(left, gap + at * pitch() - scrolled));
            painter.fillRect(QRect({}, sheet()), Qt::white);
            paintPage(painter, pages_[at], document_.paper(), dotsPerMillimetre());
        }
    }

    const Document& document_;
    std::vector<Page> pages_; ///< laid out once, since the reader turns them at random
    int zoomStep_ = 2;
};

PageView::PageView(const Document& document) : Control(new Area(document), "Pages") {}

PageView::Area& PageView::area() const
{
    // The cast relies on the widget being the Area that the constructor handed to Control.
    return *static_cast<Area*>(widget());
}

int PageView::pageCount() const
{
    return area().pageCount();
}

int PageView::page() const
{
    return area().page();
}

void PageView::goTo(int page)
{
    area().goTo(page);
}

int PageView::zoom() const
{
    return area().zoom();
}

void PageView::zoomBy(int steps)
{
    area().zoomBy(steps);
}

void PageView::attached()
{
    QObject::connect(area().verticalScrollBar(), &QScrollBar::valueChanged, widget(), [this] { form()->refresh(); });
}

bool PageView::keyPressed(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Home: return guard([this] { goTo(0); });
    case Qt::Key_End: return guard([this] { goTo(pageCount() - 1); });
    case Qt::Key_Plus: return guard([this] { zoomBy(1); });
    case Qt::Key_Minus: return guard([this] { zoomBy(-1); });
    default: return false;
    }
}

} // namespace borvantis::print
