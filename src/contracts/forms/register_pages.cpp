/*
 * Sets up the variation and payment grids and stores what is edited on the register's pages. Both
 * grids share followRows(), which keeps the current row, the copy that the page edits and the
 * button captions in step with the grid, and stores comments when their field is left. A final
 * account tick ends in a refresh of the register, while the safety assessment copies its stored
 * fields back by hand.
 */
#include "contracts/forms/contract_register_form.h"

#include "common/lookups.h"
#include "contracts/rules/register_entries.h"
#include "tables/database.h"
#include "users/forms/sel_user.h"

namespace borvantis::contracts {

// The handlers hold references to grid, rows, current and shown, so these must live as long as the
// grid and the memo field do.
template <class Row>
void ContractRegister::followRows(Grid<Stored<Row>>& grid, std::vector<Stored<Row>>& rows,
                                  std::optional<Stored<Row>>& current, Row& shown, MemoField& comments)
{
    grid.setRowsWanted(4);
    grid.onRowChange([this, &grid, &current, &shown] {
        current = grid.current();
        // The page edits a separate copy, so current keeps the row as it was until the comments
        // are stored. Without a current row the copy is empty.
        shown = current ? Row(*current) : Row();
        setApprovalButton();
    });
    comments.onLeave([this, &grid, &rows, &current, &shown] {
        if (!current)
            return;
        storeComments(db_, *current, shown.comments);
        // The page's row takes what was stored, so that coming back to it shows it, and typing it back is a change
        // too.
        current->comments = shown.comments;
        // current is a copy of its own, so the matching row in the list has to change as well
        // before the grid shows the list again.
        for (Stored<Row>& row : rows) {
            if (row.rowNumber == current->rowNumber)
                row.comments = shown.comments;
        }
        grid.show(rows);
    });
}

void ContractRegister::setUpVariations()
{
    auto& grid = variations_;
    grid.column("Prefix", &Variation::prefix);
    grid.column("Ident. No.", &Variation::identNo);
    grid.column("Serial No.", &Variation::serialNo);
    grid.column("Type", &Variation::vType);
    grid.column("Reported Cost", &Variation::reptCost).picture("9,999,999.99");
    grid.column("Approved", &Variation::approvedBy);
    grid.column("Printed", &Variation::printed);
    grid.column("Sell Cost", &Variation::suppCost).picture("9,999,999.99");
    grid.column("% Margin", [](const Variation& row) { return margin(row).toText(2); }).width(8).styled(rightAligned);
    followRows(grid, ledger_.variations, variation_, variationShown_, variationComments);
}

bool ContractRegister::isFinalAccount() const
{
    return variation_ && vTypeFinal(db_, variation_->vType);
}

Decimal ContractRegister::variationMarginNow() const
{
    return variation_ ? margin(*variation_) : Decimal();
}

void ContractRegister::setUpPayments()
{
    auto& grid = payments_;
    grid.column("Ident No.", &Payment::identNo);
    grid.column("Date Raised", &Payment::raisedDt);
    grid.column("By (Raised)", &Payment::raisedBy);
    grid.column("1st Approval", &Payment::approvedBy);
    grid.column("2nd Approval", &Payment::approv2dBy);
    grid.column("F.Acct", &Payment::finAcct)
        .onEdit([this](const Stored<Payment>& payment, bool ticked) { markFinal(payment, ticked); })
        .editableWhen([this] { return context_.user.signatory; });
    grid.column("Invoice No.", [](const Payment& row) { return row.invoiceNo.trimmed(); }).width(14);
    grid.column("Payment", &Payment::totalVal).picture("9,999,999.99");
    grid.column("Printed", &Payment::printed);
    followRows(grid, ledger_.payments, payment_, paymentShown_, paymentComments);
}

void ContractRegister::markFinal(const Stored<Payment>& payment, bool ticked)
{
    markFinalAccount(db_, payment, ticked, context_.user);
    // What came of the tick is not examined here; the refresh follows in either case.
    refreshContract(payment);
}

void ContractRegister::storeSafety()
{
    if (!contract_)
        return;
    storeHealthAndSafety(db_, *contract_, shown_, context_.today());
    // std::tie gives references, so the assignment copies just these four fields into contract_
    // and leaves other edits in shown_ out of it. It comes after the storing, which is handed both
    // the old row and the new.
    const auto assessment = [](Contract& row) { return std::tie(row.hsNote, row.hsRate, row.hsDate, row.hsBy); };
    assessment(*contract_) = assessment(shown_);
}

void ContractRegister::pickRater()
{
    // Without a choice, the rater stays as it was.
    if (const auto picked = users::selUser(context_, {.nameRef = shown_.hsBy}))
        safetyRatedBy.enter(picked->nameRef);
}

} // namespace borvantis::contracts
