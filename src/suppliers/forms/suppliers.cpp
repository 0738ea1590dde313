#include "suppliers/forms/suppliers.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/lookups.h"
#include "common/text_functions.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/cost_codes.h"
#include "suppliers/forms/link_slots.h"
#include "suppliers/forms/party_contacts.h"
#include "suppliers/forms/party_picker.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/forms/supplier_form.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_record.h"
#include "suppliers/rules/supplier_writes.h"
#include "users/forms/approval_signatory.h"

namespace borvantis::suppliers {
namespace {

class SupplierRegister : public Form {
public:
    SupplierRegister(Context& context, std::optional<SupplierPick> pick, bool tenderRegisterOpen)
        : Form(context, "Suppliers", "Suppliers"),
          context_(context),
          db_(context.db()),
          byCode_(db_[BVTSUPP].by(&Supplier::code)),
          pick_(std::move(pick)),
          tenderOpen_(tenderRegisterOpen || (pick_ && pick_->tenderRegisterOpen))
    {
        fillScreen();
        setUpGrid();
        find_.onChange([this] { grid.select(byCode_.startingWith(findText_.trimmed()).first()); });
        const bool authority = context.user.hasAnyAuthority();
        add_.setEnabled(authority || tenderOpen_);
        approve_.setVisible(authority);
        changeRef_.setVisible(authority);
        copyCostCodes_.setVisible(context.user.superUser);
        select_.setVisible(pick_.has_value());
        performance_.setVisible(performanceKept(context));
        for (MemoField* address : {&invoice_, &delivery_})
            address->growsTo(5).setWidth(26).setReadOnly();
        layOut(Column{
            Row{find_, Stretch{}, approve_, changeRef_, copyCostCodes_},
            grid,
            Row{Fields{contacts_.position, Row{contacts_.telephone, contacts_.telephone2},
                       Row{contacts_.mobile, contacts_.mobile2}, contacts_.fax, contacts_.email, approval_},
                invoice_, delivery_, trades_.column("Main Cost Codes or Trades / Skills")},
            Row{byTrade_, performance_, hsRecord_, narratives_},
            Buttons{add_, edit_, delete_, print_, first_, last_, Stretch{}, select_, quit_},
        });
        onActiveAgain([this] { grid.reload(); });
        onOpen([this] { start(); });
    }

    Grid<Stored<Supplier>> grid{"Suppliers"};
    std::optional<Text<10>> picked;

private:
    void setUpGrid()
    {
        const Date today = context_.today();
        grid.column("Stat",
                    [](const Supplier& row) { return Cell::picture(row.taxSeenDt.isEmpty() ? "cross" : "tick", ""); })
            .width(3);
        grid.column("Card",
                    [this, today](const Supplier& row) {
                        return Cell::picture(cardIcon(supplierRedCard(db_, row.code, today)), "");
                    })
            .width(3);
        grid.column("H&S Rating", [this](const Supplier& row) { return supplierHsRating(db_, row.code); }).width(4);
        grid.column("Description", &Supplier::desc).width(30);
        grid.column("Contact", &Supplier::contact).width(18);
        grid.column("Post Town", [](const Supplier& row) { return lastLineBarOne(row.invAddress.str()); }).width(14);
        grid.column("QA Reviewed", &Supplier::qaRevw);
        grid.column("QA Reviewed By", &Supplier::qaBy);
        grid.column("QA Status", &Supplier::qaStatus);
        grid.column("Ref.", &Supplier::code);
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
        grid.onRowChange([this] { showCurrent(); });
        if (pick_)
            grid.onChoose([this] { choose(); }, {"Ref.", "Description", "Contact", "Stat"});
        grid.setRowsWanted(12);
        grid.show(byCode_);
    }

    void start()
    {
        if (pick_) {
            const QString start = pick_->startAt.trimmed();
            if (!start.isEmpty())
                grid.select(byCode_.startingWith(start).first());
        }
        grid.focus();
    }

    void showCurrent()
    {
        current_ = grid.current();
        invoiceText_ = current_ ? current_->invAddress.str() : QString();
        deliveryText_ = current_ ? current_->delAddress.str() : QString();
        trades_.showFor(current_ ? std::optional(current_->code) : std::nullopt);
        const bool red = current_ && supplierRedCard(db_, current_->code, context_.today()) == Card::red;
        markNarratives(narratives_, red);
        const bool approved = current_ && isApproved(*current_);
        approve_.setCaption(approved ? "Mark 'Unapproved'" : "Mark 'Approved By Dir.'");
        const bool performed =
            current_ && performance_.isVisible() && hasPerformance(context_, PartyType::supplier, current_->code);
        performance_.setCaption(performed ? "* Previous Performance" : "Previous Performance");
        performance_.setBold(performed);
    }

    QString approvalText() const
    {
        if (!current_ || !isApproved(*current_))
            return "Not Approved";
        return "Approved By: " + current_->taxSeenBy.trimmed() + " " + current_->taxSeenDt.toText(DateOrder::dayFirst);
    }

    void add()
    {
        const auto added = addSupplierDetails(context_, {.tenderRegisterOpen = tenderOpen_});
        grid.reload();
        if (added)
            grid.select(byCode_.find(*added));
    }

    void edit()
    {
        if (current_)
            editSupplierDetails(context_, current_->code, {.tenderRegisterOpen = tenderOpen_});
    }

    void remove()
    {
        if (!current_ || !confirm("Delete Company", "Delete", MessageIcon::exclamation))
            return;
        deleteSupplier(db_, *current_);
        grid.reload();
    }

    void toggleApproval()
    {
        if (!current_)
            return;
        const bool approve = !isApproved(*current_);
        if (!users::approvalSignatory(context_))
            return;
        switch (setApproval(db_, context_.user, *current_, approve, context_.today())) {
        case Approval::approved: inform("Approved By Director", "Approved"); break;
        case Approval::unapproved: inform("Unapproved By Director", "NOT Approved"); break;
        case Approval::gone: warn("This supplier has been deleted by another user."); break;
        }
        grid.reload();
    }

    void changeReference()
    {
        if (!current_)
            return;
        if (const auto code = changeSupplierRef(context_, current_->code)) {
            grid.reload();
            grid.select(byCode_.find(*code));
        }
    }

    void findByTrade()
    {
        if (const auto code = selSupplierByTrade(context_))
            grid.select(byCode_.find(*code));
    }

    void copyTrades()
    {
        if (!confirm("Update All Trades from Default Cost Codes", "Are You Sure", MessageIcon::exclamation))
            return;
        copyCostCodes(db_, context_.user);
        grid.first();
    }

    void choose()
    {
        if (!pick_ || !current_)
            return;
        // A red card is refused without a word, unless the caller allows it.
        if (!pick_->enablePickBad && supplierRedCard(db_, current_->code, context_.today()) == Card::red)
            return;
        picked = current_->code;
        accept();
    }

    Context& context_;
    Database& db_;
    Rows<Supplier> byCode_;
    std::optional<SupplierPick> pick_;
    bool tenderOpen_;
    std::optional<Stored<Supplier>> current_;
    QString findText_;

    TextField find_{"Find (by Ref.)", findText_, upperCase, 8};
    PartyContacts<Supplier> contacts_{current_};
    Shown approval_{"Approval Status", [this] { return approvalText(); }, boldText, 30};
    QString invoiceText_;
    QString deliveryText_;
    MemoField invoice_{"Invoice Address", invoiceText_, plainStyle, 5};
    MemoField delivery_{"Delivery Address", deliveryText_, plainStyle, 5};
    LinkSlotsBox<SupplierTrade> trades_{
        db_,
        tradeLinks,
        {.word = "Trade",
         .describe = [this](const Code& code) { return getCostCodeDesc(db_, code).trimmed(); },
         .pick = [this](const Code& code) { return selTrade(context_, code); }}};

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
    Button narratives_{"Narratives",
                       [this] {
                           if (current_)
                               runNarratives(context_, PartyType::supplier, current_->code);
                       },
                       {.icon = "narratives"}};
    Button add_{"Add", [this] { add(); }, {.key = 'A', .icon = "add"}};
    Button edit_{"Edit", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button delete_{"Delete", [this] { remove(); }, {.key = 'D', .icon = "delete"}};
    Button print_{"Print",
                  [this] { prnComp(context_, current_ ? current_->code : Text<10>()); },
                  {.icon = "preview", .pictureOnly = true}};
    Button first_{"First", [this] { grid.first(); }, {.icon = "first", .pictureOnly = true}};
    Button last_{"Last", [this] { grid.last(); }, {.icon = "last", .pictureOnly = true}};
    Button select_{"Select Supplier", [this] { choose(); }, {.key = 'S', .primary = true}};
    QuitButton quit_;
};

} // namespace

void runSuppliers(Context& context, bool tenderRegisterOpen)
{
    SupplierRegister form(context, std::nullopt, tenderRegisterOpen);
    form.run();
}

std::optional<Text<10>> pickSupplier(Context& context, const SupplierPick& pick)
{
    SupplierRegister form(context, pick, pick.tenderRegisterOpen);
    form.run();
    return form.picked;
}

} // namespace borvantis::suppliers
