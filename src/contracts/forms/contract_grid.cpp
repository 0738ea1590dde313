/*
 * Builds the columns of the contract list and reacts when another row is selected. The selected
 * row is kept in contract_, its totals are brought up to date, and its ledger is split between the
 * variation and payment lists. A plain copy goes into shown_, which the boxes of the form edit.
 * The column handles saved during set-up are read again when a search needs the column that
 * belongs to a sort tag.
 */
#include "contracts/forms/contract_register_form.h"

#include "common/colours.h"
#include "common/lookups.h"
#include "contracts/rules/appendix.h"
#include "platform/store/errors.h"
#include "tables/database.h"

namespace borvantis::contracts {

namespace {

/// The picture of a stored status code, with what it means: the first is settled, the second partly, the third not.
Cell pictureOf(const Text<10>& code, const QString& second, const QStringList& meanings)
{
    if (code == Text<10>(image::first))
        return Cell::picture("tick", meanings.value(0));
    if (code == Text<10>(image::second))
        return Cell::picture(second, meanings.value(1));
    // A list with only two meanings, as "Var's" passes, is fine here: QStringList::value gives an
    // empty string for an index out of range.
    if (code == Text<10>(image::third))
        return Cell::picture("cross", meanings.value(2));
    // A code that matches none of the three gives a cell without picture or meaning.
    return Cell::picture({});
}

} // namespace

void ContractRegister::setUpContracts()
{
    const auto table = db_[BVTCONT];
    auto& grid = contracts_;
    // Five columns keep their handles, because columnSortedBy must find them again; the others are
    // set up and not referred to later.
    byJob_ = grid.column("Job/Project", &Contract::projectNo).sortedBy(table.by(tags::BVTCONT3));
    grid.column("Type", &Contract::cType).sortedBy(table.by(tags::BVTCONT4));
    byOrderNo_ = grid.column("Order No.", &Contract::code).sortedBy(table.by(tags::BVTCONT1));
    bySupplier_ = grid.column("Supplier", &Contract::supplier).width(14).sortedBy(table.by(tags::BVTCONT5));
    byDate_ = grid.column("Date", &Contract::date).sortedBy(table.by(tags::BVTCONT10));
    grid.column("Let Value", &Contract::letValue).picture("9,999,999.99");
    // Codes are in capitals, which are wider than the letters that a column is measured by.
    byDirector_ = grid.column("Director", &Contract::signatory).width(11).sortedBy(table.by(tags::BVTCONT9));
    grid.column("Originator", &Contract::raisedBy).width(11);
    // Worked out for display: a let value of 10,000.00 with approved changes of 1,500.00 shows
    // 11,500.00, while "App. Changes" shows the 1,500.00 alone.
    grid.column("App. Value", [](const Contract& row) { return Decimal(row.letValue + row.appValue); })
        .picture("9,999,999.99");
    grid.column("E.Final Value", &Contract::finValue).picture("9,999,999.99");
    grid.column("App'd",
                [](const Contract& row) {
                    return pictureOf(row.appImage, "half_tick",
                                     {"Approved", "Awaits its second signature", "Not approved"});
                })
        .width(5)
        .sortedBy(table.by(tags::BVTCONT6));
    grid.column(
            "Var's",
            [](const Contract& row) {
                return pictureOf(row.varImage, "cross", {"No variation awaits approval", "Variations await approval"});
            })
        .width(5)
        .sortedBy(table.by(tags::BVTCONT7));
    grid.column("Payments",
                [](const Contract& row) {
                    return pictureOf(row.payImage, "retention",
                                     {"Settled", "Retention is held", "Payments await approval"});
                })
        .width(7)
        .sortedBy(table.by(tags::BVTCONT8));
    // Adds a figure looked up by the contract's code to the row's own budget, so the lambda needs
    // this for db_.
    grid.column("'Final Sell Value'",
                [this](const Contract& row) { return Decimal(row.budget + getContractVariSuppCost(db_, row.code)); })
        .picture("9,999,999.99");
    grid.column("App. Changes", &Contract::appValue).picture("9,999,999.99");
    grid.column("Contract", &Contract::prnOrder);
    grid.column("Appendix", &Contract::prnAppx);
    grid.column("Design Responsibility", &Contract::prnDesign);
    grid.column("Terms & Conditions", &Contract::prnTerms);
    grid.setRowsWanted(9);
    grid.onRowChange([this] { onContractChange(); });
}

void ContractRegister::onContractChange()
{
    contract_ = contracts_.current();
    // Emptied first, so that a list without a current row doesn't go on showing the previous
    // contract's variations and payments.
    ledger_ = {};
    if (contract_) {
        // Renewed only when there is a contract; otherwise type_ keeps its last value, so readers
        // must test contract_ first.
        type_ = typeOf(db_, *contract_);
        try {
            // Without a result, contract_ stays as the grid gave it and the ledger stays empty.
            if (const auto account = storeTotals(db_, *contract_)) {
                // Must be compared before contract_ is overwritten below, or the old codes would
                // be lost and no difference found.
                const bool codesChanged =
                    std::tie(account->contract.appImage, account->contract.varImage, account->contract.payImage) !=
                    std::tie(contract_->appImage, contract_->varImage, contract_->payImage);
                contract_ = account->contract;
                ledger_ = account->ledger;
                // A reload brings this method round again, as refreshContract counts on; the test
                // ends the repetition once the stored codes agree.
                if (codesChanged) // so that the row shows its new pictures
                    contracts_.reload();
            }
        } catch (const NumberTooWide&) {
            ledger_ = variations::ledgerOf(db_, *contract_);
        }
    }
    // Assigned in place because the boxes are tied to the fields of shown_; a blank Contract
    // empties them when no row is selected.
    shown_ = contract_ ? Contract(*contract_) : Contract();
    showAppendixCaption();
    variations_.show(ledger_.variations);
    payments_.show(ledger_.payments);
    setApprovalButton();
}

void ContractRegister::showAppendixCaption()
{
    // The tests run left to right, so contract_ is not dereferenced when empty and no appendix is
    // looked up for a blank code.
    const bool hasOwn =
        contract_ && !contract_->code.isBlank() && !appendixOf(db_, contract_->cType, contract_->code).isEmpty();
    appendix.setCaption(hasOwn ? "*Appendix" : "Appendix");
    appendix.setBold(hasOwn);
}

GridColumnHandle ContractRegister::columnSortedBy(const TagOf<Contract>& tag) const
{
    const std::pair<const TagOf<Contract>*, GridColumnHandle> columns[] = {
        {&tags::BVTCONT3, byJob_},   {&tags::BVTCONT1, byOrderNo_},  {&tags::BVTCONT5, bySupplier_},
        {&tags::BVTCONT10, byDate_}, {&tags::BVTCONT9, byDirector_},
    };
    // Tags are matched by address, not by content, so the caller must pass the tag object itself.
    // BVTCONT1 finds "Order No."; BVTCONT4 isn't in the table and gives an empty handle, although
    // the "Type" column sorts by it.
    const auto found = std::ranges::find(columns, &tag, [](const auto& column) { return column.first; });
    return found == std::end(columns) ? GridColumnHandle() : found->second;
}

QString ContractRegister::supplierText() const
{
    // Leaves the line empty rather than showing the bare "Contact" and "Tel." labels.
    if (!contract_)
        return {};
    return getSupplierDesc(db_, shown_.supplier).trimmed() +
           " Contact : " + getSupplierContact(db_, shown_.supplier).trimmed() +
           " Tel. : " + getSupplierTelNo(db_, shown_.supplier).trimmed();
}

} // namespace borvantis::contracts
