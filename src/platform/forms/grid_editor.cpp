/*
 * Edits one cell of a grid in a field laid over it, on a copy of the value. The constructor keeps
 * the cell twice, as shown and as typed, and binds the field to the typed copy. commit() has the
 * field finish the entry, and isChanged() then compares the two copies; storing the result is left
 * to the grid. The grid sets the field's place before it calls enter(), and ends with retire().
 */
#include "platform/forms/grid_editor.h"

#include "platform/forms/fields.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace borvantis {

// The order of the members matters: makeField() reads typed_ and binds the field to it, so typed_
// must be filled before field_, and control_ refers into field_.
CellEditor::CellEditor(Control& grid, QWidget& parent, GridRow row, const GridColumnSpec& column, Cell cell,
                       bool editable)
    : QObject(&parent),
      row_(std::move(row)),
      shown_(cell),
      typed_(std::move(cell)),
      field_(makeField(column, editable ? noLabel : noLabel | readOnly)),
      control_(*field_)
{
    control_.form_ = grid.form();
    control_.host_ = &grid;
    widget().setParent(&parent);
    if (QLayout* layout = widget().layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    // The cell's rectangle alone is to set the size, so the field's own minimum, maximum and size
    // hints are put out of action.
    for (QWidget* part : {&widget(), field_->editor()}) {
        part->setMinimumSize(1, 1);
        part->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    // A scroll area gets its mouse events through its viewport. One-line fields get no filter, so
    // onDoubleClick is called for memos only.
    if (const auto* memo = qobject_cast<QAbstractScrollArea*>(field_->editor()))
        memo->viewport()->installEventFilter(this);
    refresh();
}

CellEditor::~CellEditor()
{
    control_.form_ = nullptr;
}

bool CellEditor::suits(const Cell& cell)
{
    using enum Cell::Kind;
    return cell.kind == text || cell.kind == memo || cell.kind == number || cell.kind == date;
}

bool CellEditor::isChanged() const
{
    // Text, number and date cover the kinds that suits() lets in; ticks and options change through
    // GridBase::toggle().
    return typed_.text != shown_.text || typed_.number != shown_.number || typed_.date != shown_.date;
}

QWidget& CellEditor::widget() const
{
    return *field_->widget();
}

QWidget& CellEditor::typingWidget() const
{
    return *field_->editor();
}

void CellEditor::enter()
{
    widget().show();
    typingWidget().setFocus();
    control_.entered();
    // A cell is reached by the arrows, Tab or Enter far more often than it is retyped, and with typing over (the
    // usual mode) a cursor at the start, or the text selected, would have the first key wipe out what was there.
    if (typed_.kind != Cell::Kind::text && typed_.kind != Cell::Kind::memo)
        return; // a figure or a date is typed afresh
    if (auto* line = qobject_cast<QLineEdit*>(&typingWidget())) {
        line->deselect();
        line->end(false);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&typingWidget())) {
        memo->moveCursor(QTextCursor::End);
    }
}

void CellEditor::refresh()
{
    control_.refresh();
}

bool CellEditor::commit()
{
    return control_.commit();
}

bool CellEditor::keyPressed(const QKeyEvent& key)
{
    return control_.keyPressed(key);
}

void CellEditor::retire()
{
    widget().hide();
    deleteLater();
}

bool CellEditor::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && onDoubleClick)
        onDoubleClick();
    // The event is only watched, so the field still handles the double click itself.
    return false;
}

std::unique_ptr<Field> CellEditor::makeField(const GridColumnSpec& column, Style style)
{
    // Only these four flags of the column reach the field; boldText or fullWidth, say, is dropped.
    style = style | static_cast<Style>(column.style & (upperCase | rightJustified | digitsOnly | blankZero));
    if (typed_.kind == Cell::Kind::date)
        return std::make_unique<DateField>(column.heading, typed_.date, style);
    if (typed_.kind == Cell::Kind::number) {
        NumberBinding number(typed_.number);
        number.width = typed_.width;
        number.places = typed_.places;
        return std::make_unique<AmountField>(column.heading, number, column.picture, style);
    }
    TextBinding text(typed_.text);
    text.width = typed_.width;
    text.codePageOnly = true;
    if (typed_.kind == Cell::Kind::memo)
        return std::make_unique<MemoField>(column.heading, text, style, 1);
    return std::make_unique<TextField>(column.heading, text, style, column.typingLimit);
}

} // namespace borvantis
