#pragma once

#include "platform/forms/control.h"
#include "platform/forms/grid_column.h"

#include <QObject>

namespace borvantis {

class Field;

/// An ordinary field laid over a cell, so that typing, F7, F8 and the shortcut menu are the same as everywhere.
/// The form knows only the grid, which passes on to the field what the form tells it.
class CellEditor : public QObject {
public:
    /// It belongs to `parent`; end it with retire().
    CellEditor(Control& grid, QWidget& parent, GridRow row, const GridColumnSpec& column, Cell cell, bool editable);
    ~CellEditor() override;

    static bool suits(const Cell& cell);

    const GridRow& row() const { return row_; }
    const Cell& typed() const { return typed_; }
    bool isChanged() const;
    QWidget& widget() const;
    QWidget& typingWidget() const;

    void enter();
    void refresh();
    /// Finishes the entry. False if it is no date, say.
    bool commit();
    bool keyPressed(const QKeyEvent& key);
    /// Hides at once, but lives on until the event that it may be handling has returned.
    void retire();

    std::function<void()> onDoubleClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Field> makeField(const GridColumnSpec& column, Style style);

    GridRow row_;
    Cell shown_;
    Cell typed_;
    std::unique_ptr<Field> field_;
    Control& control_;
};

} // namespace borvantis
