/*
 * Keeps the list of one enquiry's tenderers and the buttons that act on it. The owner calls show()
 * with the enquiry to list, and the rules given at construction decide which columns there are and
 * whether cells can be edited in place. Choosing, editing and deleting end in tenderersChanged(),
 * which rereads the list and tells the owner; a cell edited in the grid is written through
 * change() instead.
 */
#include "tenders/forms/tenderer_pane.h"

#include "common/context.h"
#include "tables/database.h"
#include "tenders/forms/tender_places.h"
#include "tenders/rules/enquiry_files.h"

namespace borvantis::tenders {
namespace {

constexpr const char* money = "999,999,999.99";

} // namespace

TendererPane::TendererPane(Context& context, TendererRules rules)
    : add("Add Tenderer", [this] { chooseTenderers(); }, {.key = 'T', .icon = "add"}),
      edit("Edit Tenderer", [this] { editTenderer(); }, {.icon = "edit"}),
      remove("Delete", [this] { deleteTenderer(); }, {.icon = "delete"}),
      context_(context),
      db_(context.db()),
      rules_(rules)
{
    remove.setAccessibleName("Delete Tenderer");
    addColumns();
    show(std::nullopt);
}

void TendererPane::addColumns()
{
    if (rules_.recordsReturns)
        grid.column("Win", &Tenderer::flag);
    grid.column("Supplier", &Tenderer::supplier).width(10);
    grid.column("Contact", &Tenderer::contact);
    grid.column("Contact No.", &Tenderer::contactNo);
    grid.column("Sent", &Tenderer::sentDt);
    // Where returns are not recorded the method ends here, before any cell is made editable or the
    // edit handler is attached.
    if (!rules_.recordsReturns) {
        grid.column("Returned", &Tenderer::retnDt);
        grid.column("Status", &Tenderer::status);
        grid.column("Bid Price", &Tenderer::bidPrice).picture(money);
        return;
    }
    grid.column("Returned", &Tenderer::retnDt).editable();
    grid.column("Condition", &Tenderer::retnCond).styled(upperCase).editable(1).vettedBy([this](const Text<1>& typed) {
        return vetted(isReturnCondition(typed), returnConditionText);
    });
    grid.column("Status", &Tenderer::status).styled(upperCase).editable(1).vettedBy([this](const Text<1>& typed) {
        return vetted(isTendererStatus(typed), tendererStatusText);
    });
    grid.column("Bid Price", &Tenderer::bidPrice).picture(money);
    grid.column("Tender By", &Tenderer::tenderBy);
    // The grid hands over only a cell whose value was changed, so the row's other columns, which the portal or
    // another workstation may have written since it was read, are left as they are.
    grid.onEdit([this](const Stored<Tenderer>& shown, const Stored<Tenderer>& edited) { change(shown, edited); });
}

// Passes the verdict through, so a column's check can show the reason for a refusal and answer the
// grid in one expression.
bool TendererPane::vetted(bool accepted, const char* text)
{
    if (!accepted)
        waitMessage(context_, text, std::chrono::seconds(1));
    return accepted;
}

void TendererPane::change(const Stored<Tenderer>& shown, const Tenderer& edited)
{
    // An empty result means the row has gone. It is thrown and not shown here, so the failure
    // reaches whoever called the edit handler and the edit does not pass for a saved one.
    if (!changeTenderer(db_, {shown, edited}))
        throw Failure("Tenderer [" + shown.supplier.str() +
                      "] has been deleted - probably by someone else, while you were working.");
}

void TendererPane::show(const std::optional<Stored<TenderEnquiry>>& enquiry)
{
    // Worked out before `enquiry_` is overwritten. Showing enquiry A and then A again gives true
    // and leaves the highlight alone; A and then B, or no enquiry at all, gives false and moves to
    // the first row.
    const bool again = enquiry && enquiry_ && enquiry->code == enquiry_->code;
    enquiry_ = enquiry;
    if (enquiry_)
        grid.show(tenderersOf(db_, enquiry_->code));
    else
        grid.show(std::vector<Stored<Tenderer>>{});
    // Back from the portal or the letters, the user goes on with the tenderer he chose for them.
    if (!again)
        grid.first();
}

void TendererPane::reload()
{
    grid.reload();
}

void TendererPane::chooseTenderers()
{
    if (!enquiry_)
        return;
    context_.destinations.reach(to::chooseTenderers, context_, *enquiry_,
                                candidatesFor(db_, enquiry_->costCode, rules_.candidates), rules_.tenderRegisterOpen);
    // The form hands back no word of whether it changed anything, so the list is reread each time.
    tenderersChanged();
}

void TendererPane::editTenderer()
{
    const auto tenderer = grid.current();
    if (!enquiry_ || !tenderer)
        return;
    context_.destinations.reach(to::tendererDetails, context_, *enquiry_, *tenderer);
    tenderersChanged();
}

void TendererPane::deleteTenderer()
{
    const auto tenderer = grid.current();
    if (!enquiry_ || !tenderer ||
        !confirm(context_, "Delete Tenderer [" + tenderer->supplier.str().leftJustified(Text<10>::width) + "]",
                 "Are You Sure", MessageIcon::exclamation))
        return;
    if (rules_.deletesLetter) {
        // Only the copy in the enquiry's own folder: one filed with the job's papers stays on the file.
        removeIfThere(ownLetterFile(db_.path(), enquiry_->code, tenderer->supplier));
    }
    tenders::deleteTenderer(db_, *tenderer);
    tenderersChanged();
}

void TendererPane::tenderersChanged()
{
    reload();
    // The handler is optional. The tender register sets one to redraw its own grid, whose Sent
    // column depends on these rows.
    if (changed_)
        changed_();
}

} // namespace borvantis::tenders
