/*
 * Shows the suppliers in a grid by code, with the details of the current row beneath, and starts
 * the work on them from its buttons. One class serves as register and as picker, told apart by
 * whether a PickRole reaches its base class. A change of row arrives in rowChanged(), which
 * refreshes the addresses, trades and button captions from current_. The actions hand the work to
 * dialogs and rule functions and then reload the grid or move it to the supplier concerned.
 * current_ can be empty, so code that reads it tests it first.
 */
#include "suppliers/forms/suppliers.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/lookups.h"
#include "common/text_functions.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/cost_codes.h"
#include "suppliers/forms/hs_ratings.h"
#include "suppliers/forms/link_slots.h"
#include "suppliers/forms/party_contacts.h"
#include "suppliers/forms/party_register.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/forms/supplier_form.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_record.h"
#include "suppliers/rules/supplier_writes.h"
#include "users/forms/approval_signatory.h"

namespace borvantis::suppliers {
namespace {

// An empty result tells the base class that nothing is being picked. The tender flag is not
// carried in the role; the constructor reads it from the pick itself.
std::optional<PickRole> roleOf(const std::optional<SupplierPick>& pick)
{
    if (!pick)
        return std::nullopt;
    return PickRole{pick->startAt, pick->enablePickBad};
}

class SupplierRegister : public PartyRegister<Supplier> {
public:
    // The tender flag may come from either argument, and one true is enough. pickSupplier() hands
    // over the same flag both ways.
    SupplierRegister(Context& context, const std::optional<SupplierPick>& pick, bool tenderRegisterOpen)
        : PartyRegister(context, "Suppliers", BVTSUPP, PartyType::supplier, roleOf(pick),
                        {"Ref.", "Description", "Contact", "Stat"}),
          tenderOpen_(tenderRegisterOpen || (pick && pick->tenderRegisterOpen))
    {
        setUpGrid();
        // Add is merely disabled for a user without authority, and stays open to everyone during a
        // tender enquiry. Approval and the change of code are hidden from such a user, and copying
        // the cost codes is shown to a super user alone.
        const bool authority = context.user.hasAnyAuthority();
        add_.setEnabled(authority || tenderOpen_);
        approve_.setVisible(authority);
        changeRef_.setVisible(authority);
        copyCostCodes_.setVisible(context.user.superUser);
        // This visibility is also what rowChanged() tests before it looks for performance records.
        performance_.setVisible(performanceKept(context));
        for (MemoField* address : {&invoice_, &delivery_})
            address->growsTo(5).setWidth(26).setReadOnly();
        layOut(Column{
            Row{find_, Stretch{}, approve_, changeRef_, copyCostCodes_},
            grid,
            Row{Fields{contacts_.position, Row{contacts_.telephone, contacts_.telephone2},
                       Row{contacts_.mobile, contacts_.mobile2}, contacts_.fax, contacts_.email, approval_},
                Fields{invoice_, delivery_}, trades_.layout("Main Cost Codes or Trades / Skills")},
            Row{byTrade_, performance_, hsRecord_, narratives_},
            Buttons{add_, edit_, delete_, print_, first_, last_, Stretch{}, select_, quit_},
        });
    }

private:
    void setUpGrid()
    {
        // A tick means that an approval date is present. The approver's name plays no part here,
        // though the row colour below depends on it.
        grid.column("Stat",
                    [](const Supplier& row) { return Cell::picture(row.taxSeenDt.isEmpty() ? "cross" : "tick", ""); })
            .width(3);
        grid.column("Card", [this](const Supplier& row) { return cardCell(row.code); }).width(3);
        grid.column("H&S Rating", [this](const Supplier& row) { return hsRatings_.of(row); }).width(4);
        grid.column("Description", &Supplier::desc).width(30).styled(fullWidth);
        grid.column("Contact", &Supplier::contact).width(18);
        grid.column("Post Town", [](const Supplier& row) { return lastLineBarOne(row.invAddress.str()); }).width(14);
        grid.column("QA Reviewed", &Supplier::qaRevw);
        grid.column("QA Reviewed By", &Supplier::qaBy);
        grid.column("QA Status", &Supplier::qaStatus);
        grid.column("Ref.", &Supplier::code).width(10);
        // Ticking is written through setPreferred at once, without the edit form. The member
        // pointer says which of the two preference flags is meant.
        grid.column("Pref Tend", &Supplier::prefTend)
            .withoutRowColour()
            .onEdit([this](const Stored<Supplier>& row, bool ticked) {
                setPreferred(db_, row, &Supplier::prefTend, ticked);
            });
        grid.column("Pref Supp", &Supplier::prefSupp)
            .withoutRowColour()
            .onEdit([this](const Stored<Supplier>& row, bool ticked) {
                setPreferred(db_, row, &Supplier::prefSupp, ticked);
            });
        grid.colourRows([](const Supplier& row) { return QColor(rgbOf(supplierColor(row.taxSeenBy, row.subcSent))); });
        // The post towns come from the invoice addresses, which are memos: those of the page are read together.
        grid.beforeWorkingOut([](const std::vector<const Stored<Supplier>*>& rows) {
            std::vector<const MemoValue*> addresses;
            for (const Stored<Supplier>* row : rows)
                addresses.push_back(&row->invAddress);
            // Without this, each row would fetch its own memo when its post town is worked out.
            readAhead(addresses);
        });
        grid.setRowsWanted(12);
        // Comes last, so that the columns, colours and read-ahead are in place before the grid has
        // rows to draw.
        grid.show(byCode_);
    }

    // With no current row the addresses are emptied, the trades are given nothing to show, and the
    // supplier counts as neither approved nor performed.
    void rowChanged() override
    {
        invoiceText_ = current_ ? current_->invAddress.str() : QString();
        deliveryText_ = current_ ? current_->delAddress.str() : QString();
        trades_.show(current_ ? std::optional(current_->code) : std::nullopt);
        const bool approved = current_ && isApproved(*current_);
        // The caption names what a press will do, not the present state: an approved supplier
        // shows "Mark 'Unapproved'".
        approve_.setCaption(approved ? "Mark 'Unapproved'" : "Mark 'Approved By Dir.'");
        // The order of the tests matters: the performance records are looked up only for a row
        // that exists and when the button is shown at all.
        const bool performed =
            current_ && performance_.isVisible() && hasPerformance(context_, PartyType::supplier, current_->code);
        performance_.setCaption(performed ? "* Previous Performance" : "Previous Performance");
        performance_.setBold(performed);
    }

    // Uses the same isApproved test as the caption of the approval button, so the two agree on the
    // state of the row.
    QString approvalText() const
    {
        if (!current_ || !isApproved(*current_))
            return "Not Approved";
        return "Approved By: " + current_->taxSeenBy.trimmed() + " " +
               current_->taxSeenDt.toText(context_.project.dateOrder);
    }

    // The tender flag goes on to the form, which then leaves the quality details out of its
    // checks.
    void add()
    {
        addParty([this] { return addSupplierDetails(context_, {.tenderRegisterOpen = tenderOpen_}); });
    }

    // The form's result is not passed on, so editParty is not told whether the user saved or quit.
    void edit()
    {
        editParty(
            [this](const Text<10>& code) { editSupplierDetails(context_, code, {.tenderRegisterOpen = tenderOpen_}); });
    }

    void remove() { removeParty(deleteSupplier); }

    void toggleApproval()
    {
        if (!current_)
            return;
        // The register reads its rows again when the prompt closes, so the row is held on to here.
        const Stored<Supplier> shown = *current_;
        // The direction is settled from the row the user was looking at, before the prompt. A
        // change made elsewhere in the meantime cannot turn an approval into a withdrawal.
        const bool approve = !isApproved(shown);
        // A signatory prompt that is not passed leaves the supplier as it was, with nothing
        // written or reloaded.
        if (!users::approvalSignatory(context_))
            return;
        switch (setApproval(db_, context_.user, shown, approve, context_.today())) {
        case Approval::approved: warn("Approved By Director", "Approved"); break;
        case Approval::unapproved: warn("Unapproved By Director", "NOT Approved"); break;
        case Approval::gone: warn("This supplier has been deleted by another user."); break;
        }
        // Reloads after all three outcomes, so a supplier that another user has deleted leaves the
        // grid too.
        grid.reload();
    }

    // The code may have changed, or the supplier may have been merged into another, so the
    // register goes to the code given back. If the user leaves with none, it stays where it is.
    void changeReference()
    {
        if (!current_)
            return;
        if (const auto code = changeSupplierRef(context_, current_->code))
            moveTo(*code);
    }

    void findByTrade()
    {
        if (const auto code = selSupplierByTrade(context_))
            grid.select(byCode_.find(*code));
    }

    // Works on the whole register and takes no account of the current row, which is why it asks
    // first. Afterwards the grid goes back to its first row.
    void copyTrades()
    {
        if (!confirm("Update All Trades from Default Cost Codes", "Are You Sure", MessageIcon::exclamation))
            return;
        copyCostCodes(db_, context_.user);
        grid.first();
    }

    bool tenderOpen_;
    HsRatings hsRatings_{db_, grid};
    PartyContacts<Supplier> contacts_{current_};
    Shown approval_{"Approval Status", [this] { return approvalText(); }, boldText, 30};
    // These two strings are what the address boxes show, so they are declared before the boxes.
    // rowChanged() fills them.
    QString invoiceText_;
    QString deliveryText_;
    MemoField invoice_{"Invoice Address", invoiceText_, plainStyle, 5};
    MemoField delivery_{"Delivery Address", deliveryText_, plainStyle, 5};
    // The first lambda gives the description shown for a trade code; the second lets the user pick
    // a trade from the list.
    LinkSlotBoxes<SupplierTrade> trades_{db_,
                                         tradeLinks,
                                         "Trade",
                                         [this](const Code& code) { return getCostCodeDesc(db_, code).trimmed(); },
                                         [this](const Code& code) { return selTrade(context_, code); },
                                         upperCase | leadThenDigits};

    Button approve_{"Mark 'Approved By Dir.'", [this] { toggleApproval(); }, {.icon = "approve"}};
    Button changeRef_{"Change Supplier Reference", [this] { changeReference(); }};
    Button copyCostCodes_{"CopyCostCodes", [this] { copyTrades(); }};
    Button byTrade_{"Find Supplier By Trade/Skill", [this] { findByTrade(); }, {.icon = "find"}};
    Button performance_{"Previous Performance", [this] {
                            if (current_)
                                showPerformance(context_, PartyType::supplier, current_->code,
                                                "Performance for Supplier " + current_->desc.trimmed());
                        }};
    Button hsRecord_{"Supplier H & S Record", [this] {
                         if (current_)
                             runSupplierHsRecord(context_, current_->code);
                     }};
    Button add_{"Add", [this] { add(); }, {.key = 'A', .icon = "add"}};
    Button edit_{"Edit", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button delete_{"Delete", [this] { remove(); }, {.key = 'D', .icon = "delete"}};
    // With no current row a blank code is passed, so the prints can still be opened.
    Button print_{"Print",
                  [this] { prnComp(context_, current_ ? current_->code : Text<10>()); },
                  {.icon = "preview", .pictureOnly = true}};
};

} // namespace

// The empty pick is what makes this the plain register.
void runSuppliers(Context& context, bool tenderRegisterOpen)
{
    SupplierRegister form(context, std::nullopt, tenderRegisterOpen);
    form.run();
}

// The answer is read from picked after the form has closed, and is empty if the user quit.
std::optional<Text<10>> pickSupplier(Context& context, const SupplierPick& pick)
{
    SupplierRegister form(context, pick, pick.tenderRegisterOpen);
    form.run();
    return form.picked;
}

} // namespace borvantis::suppliers
