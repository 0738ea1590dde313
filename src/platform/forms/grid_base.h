#pragma once

#include "platform/forms/control.h"
#include "platform/forms/grid_column.h"

#include <chrono>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace borvantis {

class CellEditor;
class GridView;
class GridWindow;
struct ShownCell;
struct ShownColumn;

/// All of a Grid that does not depend on its row type.
class GridBase : public Control {
public:
    ~GridBase() override;

    bool isEmpty() const { return currentRow() == nullptr; }
    void first();
    /// Goes to the last row, with the last page filling the grid.
    void last();
    /// Reads the rows on screen again and runs the row handler. The current row stays; if it is gone, the one before
    /// it becomes current, or else the first.
    void reload();
    /// Works the cells on screen out again without reading the rows: for a column drawn from other rows or tables,
    /// which a form has just changed. The current row stays.
    void redraw();
    /// As a click on the column's heading. The column must sort.
    void sortBy(GridColumnHandle column);
    /// The column whose heading is blue, or an empty handle.
    GridColumnHandle sortColumn() const;
    /// Its heading, or the empty text: what the user reads, for tests.
    QString sortHeading() const;

    /// Runs as the form opens, and from then on after another row has become current and after each of the calls
    /// above; also when there is no row. It may call reload(), which does not run it again.
    void onRowChange(Handler handler) { rowHandler_ = std::move(handler); }
    /// Runs at a double click or Enter on a row. Given headings, only a double click under one of them counts.
    void onChoose(Handler handler, QStringList headings = {});
    /// A double click under this heading counts too, but only while `when` holds: a picture that chooses on some
    /// rows and not on others.
    void chooseUnder(const QString& heading, std::function<bool()> when);
    /// A double click under this heading runs its own handler in place of choosing: a picture that opens what it
    /// stands for. Enter still chooses.
    void onDoubleClickUnder(const QString& heading, Handler handler);

    /// Rows of so many lines of text. With `tall`, a double click in a memo being edited switches between the two.
    void setRowLines(int lines, int tall = 0);
    /// The height that the grid asks for, in rows. It takes any spare room besides.
    void setRowsWanted(int rows);
    /// Keeps to the width of its columns, leaving the spare room of its row to what stands beside it: a short list
    /// that picks what a wide one beside it shows.
    void keepWidth();
    /// Letters typed on the grid go to the first row whose text under this heading begins with them, whatever their
    /// case; after a pause of a second the next letter starts afresh. It reads from the top, and over a sorted
    /// column of capitals it stops where they pass what was typed. Without a heading given, every grid finds so
    /// under the column that it is sorted by, or else under its first column of text.
    void findsAsTyped(const QString& heading);

    /// What is on the screen, for the test driver.
    GridView& view() const { return *view_; }

protected:
    explicit GridBase(const QString& name);

    GridColumnSpec& addColumn(GridColumnSpec column);
    void showSource(std::shared_ptr<const GridSource> source);
    const GridRow* currentRow() const;
    bool selectRow(const GridRow& row);
    /// Reads from the top until a row matches; `passed` says that no later row can, as in a sorted column.
    bool selectFirst(const std::function<bool(const GridRow&)>& matches,
                     const std::function<bool(const GridRow&)>& passed = {});

    void attached() override;
    void refresh() override;
    void entered() override;
    bool commit() override;
    bool keyPressed(const QKeyEvent& key) override;

    std::function<QColor(const GridRow&)> rowColour_;
    /// Told of the rows of the page whose cells are about to be worked out.
    std::function<void(const std::vector<const GridRow*>&)> beforeWorkingOut_;

private:
    void connectView();
    void change(const Handler& move);
    void runRowHandler();
    void fitView();
    void draw();
    ShownColumn shownColumn(int column) const;
    ShownCell shownCell(int column, Cell cell) const;
    void forgetDrawn();
    const GridColumnSpec& spec(int column) const { return columns_.at(static_cast<std::size_t>(column)); }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    void sortByColumn(int column);

    bool userActs(const Handler& action);
    bool goToCell(int line, int column);
    void clicked(int line, int column, int option);
    void doubleClicked(int column);
    void offerMenu(int line, int column, QPoint onScreen);
    bool moveKey(const QKeyEvent& key);
    bool cellKey(const QKeyEvent& key);
    bool findKey(const QKeyEvent& key);
    bool stepToEditable(int step);

    const ShownCell* currentCell() const;
    void openEditor(bool evenToRead = false);
    void placeEditor();
    void dropEditor();
    bool closeEditor();
    void toggle(int option);
    bool store(GridRow row, const Cell& cell);

    /// What was worked out for each row on the page, with the row as it was read.
    struct Drawn {
        std::string stamp;
        QColor colour;
        std::vector<Cell> cells;
    };

    GridView* view_;
    std::unordered_map<std::int64_t, Drawn> drawn_;
    std::uint64_t drawnAtCommits_ = 0;
    /// Set while every row drawn has been worked out afresh since the user was last waited for.
    std::shared_ptr<bool> drawnThisTurn_ = std::make_shared<bool>(false);
    std::unique_ptr<GridWindow> window_;
    CellEditor* editor_ = nullptr;
    std::deque<GridColumnSpec> columns_;
    int column_ = 0;
    int sortColumn_ = -1;
    int findColumn_ = -1;
    int typedColumn() const;
    QString typed_;
    std::chrono::steady_clock::time_point typedAt_;
    int lines_ = 1;
    int otherLines_ = 0;
    bool inRowHandler_ = false;
    bool storing_ = false;
    bool drawnOnView_ = false; ///< since the window last came on view
    Handler rowHandler_;
    Handler chooseHandler_;
    QStringList chooseHeadings_;
    std::vector<std::pair<QString, std::function<bool()>>> chooseWhen_;
    std::vector<std::pair<QString, Handler>> doubleClickUnder_;
};

} // namespace borvantis
