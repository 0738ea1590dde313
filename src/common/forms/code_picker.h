#pragma once

#include "common/codes.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"

namespace borvantis {

/// What tells one code picker from another.
struct CodePickerWording {
    QString name;
    QString caption;
    QString codeHeading = "Type";
    QString button = "Ok";
    char key = 'O';
    /// Whether the button closes the picker, with no choice, when there is no code or only a blank one to choose.
    bool closesWithoutChoice = false;
    /// Said by the button when the table holds no code at all, so that a new firm learns where its codes are added.
    QString whenEmpty = {};
};

/// Picks a row of a code table by the button, a double click or Enter. Typing a code goes to it.
///
///     CodePicker<OrderType> picker(context, {.name = "SelectOType", .caption = "Select Order Type"});
///     return picker.pick(types, types.find(startAt));
template <CodeRow Row>
class CodePicker : public FormFor<Stored<Row>> {
public:
    CodePicker(Desk& desk, const CodePickerWording& wording)
        : FormFor<Stored<Row>>(desk, wording.name, wording.caption),
          grid(wording.caption),
          closesWithoutChoice_(wording.closesWithoutChoice),
          whenEmpty_(wording.whenEmpty),
          choose_(wording.button, [this] { choose(); }, {.key = wording.key, .primary = true})
    {
        grid.column(wording.codeHeading, &Row::code);
        grid.column("Description", &Row::descrip).styled(fullWidth);
        grid.findsAsTyped(wording.codeHeading);
        grid.onChoose([this] { choose(); });
        grid.setRowsWanted(14);
    }

    /// Without a row to start on, it starts on the first. Nothing if the user quits.
    std::optional<Stored<Row>> pick(GridRows<Stored<Row>> rows, const std::optional<Stored<Row>>& start)
    {
        grid.show(std::move(rows));
        grid.select(start);
        this->layOut(Column{grid, Buttons{choose_, quit_}});
        return this->ask();
    }

    Grid<Stored<Row>> grid;

private:
    void choose()
    {
        const auto row = grid.current();
        if (row && !row->code.isBlank())
            this->finish(*row);
        else if (closesWithoutChoice_)
            this->close();
        else if (!row && !whenEmpty_.isEmpty())
            this->inform(whenEmpty_);
    }

    bool closesWithoutChoice_;
    QString whenEmpty_;
    Button choose_;
    QuitButton quit_;
};

/// Picks a code from a list in description order, starting on `startAt` or, if there is no such code, on the lowest.
template <CodeRow Row>
std::optional<Code> pickByDescription(Desk& desk, const Rows<Row>& table, const Code& startAt,
                                      CodePickerWording wording)
{
    const auto byCode = table.by(&Row::code);
    const auto start = byCode.find(startAt);
    wording.closesWithoutChoice = true;
    CodePicker<Row> picker(desk, wording);
    picker.grid.findsAsTyped("Description"); // the order the user reads them in
    const auto row = picker.pick(table.by(&Row::descrip), start ? start : byCode.first());
    return row ? std::optional(row->code) : std::nullopt;
}

} // namespace borvantis
