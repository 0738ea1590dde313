#include "orders/forms/order_form.h"

#include "common/context.h"
#include "common/forms/code_choices.h"
#include "common/forms/user_choices.h"
#include "common/lookups.h"
#include "common/text_functions.h"
#include "contracts/forms/contract_review.h"
#include "contracts/rules/review.h"
#include "orders/forms/delivery_block.h"
#include "orders/forms/order_places.h"
#include "orders/rules/delivery.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "users/forms/sel_user.h"

namespace borvantis::orders {
namespace {

std::vector<Choice> choicesOf(const std::vector<QStringList>& list)
{
    return {list.begin(), list.end()};
}

QString telephoneOf(const Database& db, const Text<8>& nameRef)
{
    const auto user = db[BVTUSER].by(tags::BVTUSER1).find(nameRef);
    return user ? telPref(user->mobile.str(), user->telNo.str()) : QString();
}

/// The add and the edit form of an order, which differ as `act` says.
class OrderForm : public FormFor<Stored<Order>> {
public:
    OrderForm(Context& context, OrderAct act, const Stored<Order>& loaded)
        : FormFor(context, act == OrderAct::edit ? "EditOrder" : "AddOrder", {}),
          context_(context),
          db_(context.db()),
          act_(act),
          loaded_(loaded),
          order_(loaded),
          rememberedVendor_(loaded.supplier),
          vettedVendor_(act == OrderAct::edit ? loaded.supplier : Text<10>()),
          delivery_(context, {order_.projectNo, order_.descrip, order_.delAddr, order_.delInstr, order_.dateReqd},
                    act == OrderAct::edit ? "Please deliver to HQ " : "Please deliver to Orbeckle Head Office ")
    {
        edits(order_);
        setCaption((isEditing() ? "Edit " : "Add ") + getDescByOType(db_, order_.oType).trimmed());
        connectHandlers();
        suppAddr.keepsItsLines();
        layOut(Column{
            Row{Fields{code, delivery_.job, fullRef, date}, Stretch{}, Fields{status, terms, costCode, toBePriced}},
            Row{Group{"Supplier",
                      Fields{Row{supplier, all}, suppAddr, suppTel, suppFax, suppMob, suppCont, suppEmail, quoteNo}},
                Group{"Delivery", Column{Fields{delivery_.description}, delivery_.addressWithButtons(),
                                         delivery_.instructions, Fields{delivery_.requiredWithButtons(), reqdUntil}}}},
            Row{Fields{raisedBy, raisedTel}, Fields{contact, contactNo}},
            comments,
            Buttons{save, reserve, Stretch{}, quit},
        });
        if (isEditing())
            supplier.focus();
        else
            delivery_.job.focus();
        onOpen([this] { updateFields(); });
    }

    bool wasReserved() const { return reserved_; }

private:
    bool isEditing() const { return act_ == OrderAct::edit; }
    bool isHire() const { return isRental(db_, order_.oType); }

    void connectHandlers()
    {
        code.setReadOnly(isEditing());
        code.onLeave([this] { updateFields(); });
        delivery_.job.onLeave([this] { updateFields(); });
        supplier.searchedBy([this] { pickVendorByMaterial(); }, "Select a Vendor by Material");
        supplier.onLeave([this] { return leaveSupplier(); });
        costCode.visibleWhen([this] { return takesCostCode(order_.oType); });
        costCode.onLeave([this] { updateFields(); });
        reqdUntil.visibleWhen([this] { return isHire(); });
        raisedBy.onLeave([this] {
            if (!order_.raisedBy.isBlank())
                order_.raisedTel = telephoneOf(db_, order_.raisedBy);
        });
        contact.searchedBy([this] { pickSiteContact(); }, "Select a User");
        contact.onLeave([this] { findSiteContact(); });
        comments.spellChecked();
        comments.growsTo(3);
        reserve.setVisible(!isEditing());
        status.hideValues();
    }

    /// What the job and the vendor bring with them, run as each of their boxes is left.
    void updateFields()
    {
        order_.code = Text<10>::rightJustified(order_.code.str());
        order_.projectNo = Text<10>::rightJustified(order_.projectNo.str());
        order_.orderNo = fullReference(order_.oType, order_.code, order_.projectNo, order_.costCode);
        delivery_.takeFromJob(isEditing() ? JobChange::replace : JobChange::ask);
        if (!isEditing() || order_.supplier != rememberedVendor_) {
            // Adding copies the vendor's details at every refresh, over whatever the boxes hold.
            copyVendorDetails(db_, order_);
            rememberedVendor_ = order_.supplier;
        }
        Form::refresh();
    }

    void pickVendorByMaterial() { pickVendor(to::pickVendorByMaterial, order_.supplier); }

    /// The register opens as a picker only when given something to start on, so an empty box passes a code that
    /// no vendor has.
    void pickAnyVendor()
    {
        pickVendor(to::pickVendor, order_.supplier.isBlank() ? Text<10>(QString(99, '-')) : order_.supplier);
    }

    void pickVendor(const Place<std::optional<Text<10>>(const Text<10>&)>& picker, const Text<10>& startAt)
    {
        if (const auto picked = context_.destinations.reach(picker, context_, startAt); picked && !picked->isBlank())
            supplier.enter(*picked);
    }

    bool leaveSupplier()
    {
        if (!order_.supplier.isBlank() && (!isEditing() || order_.supplier != rememberedVendor_) && !vet())
            return false;
        updateFields();
        return true;
    }

    /// The vendor check, which refuses a vendor marked "do not use" or red-carded. A refused vendor is taken out.
    bool vet()
    {
        if (!context_.destinations.reach(to::vendorDetails, context_, order_.supplier)) {
            order_.supplier = {};
            vettedVendor_ = {};
            return false;
        }
        vettedVendor_ = order_.supplier;
        return true;
    }

    void pickSiteContact()
    {
        if (const auto picked = users::selUser(context_, {.siteContact = order_.contact.trimmed()})) {
            contact.enter(picked->fullName);
            order_.contactNo = telephoneOf(db_, picked->nameRef);
        }
    }

    void findSiteContact()
    {
        if (const auto number = siteContactNumber(db_, order_.contact.str()))
            order_.contactNo = *number;
    }

    void store(OrderAct act)
    {
        // A vendor put in by the type, or left in place, is vetted before it goes on an order.
        if (!order_.supplier.isBlank() && order_.supplier != vettedVendor_ && !vet()) {
            supplier.focus();
            return;
        }
        updateFields();
        if (!passes(orderChecks(db_, order_, act)))
            return;
        if (isEditing()) {
            saveEdit();
            return;
        }
        const auto added = addOrder(db_, order_, act);
        if (const auto* taken = std::get_if<NumberTaken>(&added)) {
            warn(taken->text);
            order_.code = taken->next;
            updateFields();
            code.focus();
            return;
        }
        const auto& stored = std::get<Stored<Order>>(added);
        reserved_ = act == OrderAct::reserve;
        if (reserved_)
            finish(stored);
        else
            finish(*reviewedSave([&] { return std::optional(stored); }, contracts::ReviewFrom::blank));
    }

    void saveEdit()
    {
        // An order deleted at another workstation meanwhile has nothing to save to, and the form stays open.
        if (const auto saved = reviewedSave(
                [this] {
                    return saveOrder(db_, {loaded_, order_});
                },
                contracts::ReviewFrom::stored))
            finish(*saved);
    }

    /// The saved order is reviewed, and the answers alone are written into the order just saved.
    std::optional<Stored<Order>> reviewedSave(const std::function<std::optional<Stored<Order>>()>& save,
                                              contracts::ReviewFrom from)
    {
        return contracts::saveReviewed<Order>({
                                                  .save = save,
                                                  .review =
                                                      [this](const contracts::ReviewAnswers& given) {
                                                          return contracts::contractReview(context_, given);
                                                      },
                                                  .storeAnswers =
                                                      [this](const Stored<Order>& saved, const Order& answered) {
                                                          return saveOrder(db_, {saved, answered}).value_or(saved);
                                                      },
                                              },
                                              from, context_.today());
    }

    void quitting()
    {
        if (!isEditing() && (!order_.descrip.isBlank() || !order_.comments.isBlank()) &&
            !confirm("You will lose anything you have typed - are you sure you want to exit?", "Are You Sure",
                     MessageIcon::exclamation))
            return;
        close();
    }

    Context& context_;
    Database& db_;
    OrderAct act_;
    Stored<Order> loaded_;
    Order order_;
    Text<10> rememberedVendor_;
    Text<10> vettedVendor_;
    bool reserved_ = false;

    TextField code{"Order No.", order_.code, upperCase | rightJustified};
    Shown fullRef{"Full Ref. No.", order_.orderNo, boldText};
    DateField date{"Date", order_.date};
    TextField supplier{"Supplier", order_.supplier, upperCase};
    Button all{"All", [this] { pickAnyVendor(); }};
    MemoField suppAddr{"Supplier Address", order_.suppAddr, plainStyle, 4};
    TextField suppTel{"Supplier Tel. No.", order_.suppTelNo, upperCase};
    TextField suppFax{"Supplier Fax No.", order_.suppFaxNo};
    TextField suppMob{"Supplier Mob. No.", order_.suppMobNo};
    TextField suppCont{"Supplier Contact", order_.suppCont};
    TextField suppEmail{"Supplier E-Mail", order_.suppEmail};
    TextField quoteNo{"Supplier Quotation No.", order_.quoteNo};
    DeliveryBlock delivery_;
    DateField reqdUntil{"Anticipated Return Date", order_.reqdUntil};
    MemoField comments{"Comments", order_.comments, plainStyle, 3};
    DropDown raisedBy{"Raised By", order_.raisedBy, userChoices(db_)};
    TextField raisedTel{"Tel./ Mobile No.", order_.raisedTel, upperCase};
    TextField contact{"Site Contact", order_.contact};
    TextField contactNo{"Site Tel./Mobile No.", order_.contactNo, upperCase};
    DropDown status{"Status", order_.status, choicesOf(statusChoices())};
    DropDown costCode{"Cost Code", order_.costCode, codeChoices(db_, BVTCCOD)};
    DropDown terms{"Terms", order_.terms, choicesOf(termsChoices())};
    TickField toBePriced{"To Be Priced", order_.tbp};
    SaveButton save{isEditing() ? "Save Changes to Order" : "Save Order & Enter Items",
                    [this] { store(act_ == OrderAct::edit ? OrderAct::edit : OrderAct::save); }, 'S'};
    Button reserve{"Reserve Order", [this] { store(OrderAct::reserve); }, {.key = 'R'}};
    QuitButton quit{[this] { quitting(); }};
};

} // namespace

std::optional<AddedOrder> runAddOrder(Context& context, const Text<3>& oType)
{
    Database& db = context.db();
    Stored<Order> order{newOrder(db, oType, context.today())};
    order.raisedBy = context.user.nameRef;
    order.raisedTel = telephoneOf(db, order.raisedBy);
    order.code = proposeOrderCode(db, oType);
    OrderForm form(context, OrderAct::save, order);
    const auto added = form.ask();
    if (!added)
        return std::nullopt;
    return AddedOrder{*added, form.wasReserved()};
}

std::optional<Stored<Order>> runEditOrder(Context& context, const Stored<Order>& order)
{
    return OrderForm(context, OrderAct::edit, order).ask();
}

} // namespace borvantis::orders
