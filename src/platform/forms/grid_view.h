#pragma once

#include "platform/forms/grid_painter.h"

#include <QTableView>

#include <functional>
#include <vector>

class QScrollBar;

namespace borvantis {

struct ShownColumn {
    QString heading;
    Qt::Alignment alignment;
    int characters = 0;
    /// Its share of the spare width.
    int stretch = 0;
    /// A name or description that takes the spare width also gives way, down to a few words, when the others need
    /// more than the grid has: the grid then does not scroll sideways.
    bool yields = false;
    /// A text, which gives way, cut short with an ellipsis, before a figure would be cut at the grid's edge.
    bool isText = false;
    /// A figure: an amount, a quantity, a number.
    bool isFigure = false;
    bool sorts = false;
    bool isSort = false;
};

/// One screenful.
struct ShownPage {
    std::vector<ShownColumn> columns;
    std::vector<std::vector<ShownCell>> rows;
    int currentLine = -1;
    int currentColumn = 0;
    /// How far down all the rows the page begins and ends: exactly 0 at the top, and exactly 1 at the bottom.
    double topDepth = 0;
    double bottomDepth = 1;
};

/// The widget of a grid. It shows the page that it is given and reports what the mouse does; it decides nothing.
class GridView : public QTableView {
public:
    GridView();

    const ShownPage& page() const { return page_; }
    void setPage(ShownPage page);
    void setRowLines(int lines);
    void setRowsWanted(int rows);
    /// How many whole rows there is room for.
    int capacity() const;
    /// In the viewport.
    QRect cellRect(int line, int column) const;
    void revealColumn(int column);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// `option` counts from 1, and is 0 when no option button was hit.
    std::function<void(int line, int column, int option)> onClick;
    std::function<void(int column)> onDoubleClick;
    std::function<void(int line, int column, QPoint onScreen)> onMenu;
    std::function<void(int column)> onHeadingClick;
    std::function<void(int rows)> onScroll;
    std::function<void(double depth)> onScrollTo;
    std::function<void()> onGeometryChange;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int across, int down) override;
    void updateGeometries() override;

private:
    class Model;
    class Delegate;

    int naturalWidth(const ShownColumn& column) const;
    int characterWidth(const ShownColumn& column) const;
    int heightFor(int rows) const;
    void fitColumns();
    void keepFiguresWhole(std::vector<int>& widths) const;
    void showDepth();
    void barMoved(int action);

    ShownPage page_;
    Model* model_;
    int rowsWanted_ = 8;
    int wheelTurned_ = 0;
    bool fitting_ = false;
    bool widthsChosen_ = false;
    QScrollBar* bar_;
};

} // namespace borvantis
