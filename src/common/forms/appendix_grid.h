#pragma once

// The grid of an appendix. A contract's own, a contract type's defaults and a tender enquiry's are one list of
// conditions, each with its particulars or with the party responsible for it, and each change is written the moment
// it is made: there is nothing to save. Only which rows are options, whether fixed particulars may be changed and
// where a change is written differ, and the form says so.
//
//     AppendixGrid<EnquiryAppendixRow> appendix{desk, {.isOption = anyType, .write = [&](auto edit) { ... }}};
//     appendix.show(rows);
//     layOut(Column{appendix.grid, Buttons{...}});

#include "common/appendix.h"
#include "platform/forms/grid.h"
#include "platform/forms/messages.h"
#include "platform/forms/style.h"
#include "platform/forms/theme.h"
#include "platform/store/rows.h"

namespace borvantis {

template <class Row>
struct AppendixRules {
    /// Whether the row is answered by a party rather than by particulars.
    std::function<bool(const Row&)> isOption;
    /// Fixed particulars are shown and cannot be changed, except among a type's defaults.
    bool fixedShownOnly = true;
    /// Writes one change at once. False if the row has gone meanwhile.
    std::function<bool(const Edit<Row>&)> write;
};

template <class Row>
class AppendixGrid {
public:
    inline static const QColor headingGrey{214, 218, 224};
    /// Only the first stretch of a long condition is shown in the grid; the printed appendix has it whole.
    static constexpr int conditionShown = 250;

    AppendixGrid(Desk& desk, AppendixRules<Row> rules) : desk_(desk), rules_(std::move(rules))
    {
        grid.column("Condition",
                    [](const Row& row) {
                        if (isAppendixHeading(row))
                            return Cell(row.altDesc).emphasised().on(headingGrey);
                        return Cell::wrapped(row.itemDesc.str().left(conditionShown));
                    })
            .width(45)
            .styled(fullWidth);
        grid.column("Particulars", [this](const Row& row) { return particulars(row); })
            .width(50)
            .styled(fullWidth)
            .onEdit([this](const Stored<Row>& row, const Cell& cell) { change(row, cell); });
        // A double click in the particulars switches every row between the two heights.
        grid.setRowLines(3, 8);
        grid.setRowsWanted(10);
    }

    void show(Rows<Row> rows) { grid.show(std::move(rows)); }

    Grid<Stored<Row>> grid{"Appendix"};

private:
    Cell particulars(const Row& row) const
    {
        if (isAppendixHeading(row))
            return Cell().locked().on(headingGrey);
        if (rules_.isOption(row))
            return Cell::oneOf(appendixParties, static_cast<int>(row.option.toInt()));
        if (rules_.fixedShownOnly && row.flag)
            return Cell(row.comments).locked().on(paper::shown);
        return Cell(row.comments);
    }

    void change(const Stored<Row>& shown, const Cell& cell)
    {
        Row edited = shown;
        if (rules_.isOption(shown))
            edited.option = cell.chosen;
        else
            edited.comments = cell.text;
        if (!rules_.write({shown, edited}))
            warn(desk_, "This row has been deleted by another user.");
    }

    Desk& desk_;
    AppendixRules<Row> rules_;
};

} // namespace borvantis
