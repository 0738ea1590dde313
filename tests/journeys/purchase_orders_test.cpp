/*
 * Plays a buyer who raises orders at the register, from the choice of type through the vendor
 * check, the contract review and the items to the print. The fixture holds the steps common to all
 * types, and each test adds what is particular to materials or to hire. Results are checked in the
 * stored order, in the companion job register and in the text that reached the printers. The
 * helpers have to run in the order of the forms: raise, then saving, then review, then item.
 */
#include "orders/forms/order_register.h"
#include "orders/rules/numbering.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/orders/order_book.h"
#include "tables/companions.h"
#include "tables/database.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using testing::HasSubstr;

/// A buyer at the register raises an order from "Add" to its print, as a vendor would receive it.
class PurchaseOrders : public ::testing::Test {
protected:
    // Order types and jobs must be there before the register opens, as the first steps pick from
    // them.
    PurchaseOrders()
    {
        addUsualOrderTypes(pc.db());
        companions.withUsualJobs();
        pc.context.settings.acrobat = "Office PDF";
    }

    /// The vendor details check, which the buyer accepts.
    static void acceptVendor(Driver& user)
    {
        user.expectForm("VendorDetails");
        user.click("Accept Vendor");
    }

    // Fills the order form but does not save it, because what the save asks differs between types.
    // Only M and P are known to the form title expected here.
    void raise(Driver& user, const QString& type)
    {
        user.click("Add Order");
        GridSteps(user).select(type);
        user.click("Ok");
        user.fill("Project/Job No.", "1001");
        EXPECT_EQ(user.value("Project Description"), "QUAY ROAD, BRISTOL");
        user.click("All"); // the vendor register, as a picker
        test::GridSteps(user).select("BUILDBASE");
        test::GridSteps(user).doubleClick("Ref.");
        user.expectForm(QString("Add ") + (type == "M" ? "Materials" : "Plant Hire"));
        EXPECT_EQ(user.value("Supplier"), "BUILDBASE");
        // Leaving the vendor's box is what brings up the vendor check; the telephone number is
        // looked at after accepting.
        user.press(Qt::Key_Tab);
        acceptVendor(user);
        EXPECT_EQ(user.value("Supplier Tel. No."), "0117 900 1000");
        user.fill("Supplier Contact", "Sam Counter");
        user.fill("Supplier Quotation No.", "Q-7781");
        user.fill("Delivery Address", "Gate 3, Quay Road");
        user.fill("Site Contact", "Bob Site");
        user.fill("Site Tel./Mobile No.", "07700 900222");
        user.choose("Terms", "Invoice to H.O.");
        // The label ends in a space. The hire test measures its return dates against this day.
        user.fill("Date Required ", "22/06/2026");
    }

    // Expected after the order is first saved and before its first item; confirming it leads
    // straight to the item form.
    void review(Driver& user)
    {
        user.expectForm("Contract/Order Review Details");
        user.tick("Has a 'Contract Review' been conducted");
        user.type("Contract Review conducted by", "ANN");
        user.click("Ok");
        user.expectForm("Add Order Item");
    }

    // Sets both boxes each time, whatever the form offers. A fixed price is the total for the
    // line, otherwise it is multiplied by the quantity: 12 at 35 gives 420.00, while 1 at a fixed
    // 500 gives 500.00.
    static void item(Driver& user, const QString& qty, const QString& description, const QString& price, bool fixed)
    {
        user.fill("Qty.", qty);
        user.fill("Description", description);
        user.fill("Price", price);
        user.tick("To Be Priced", false);
        user.tick("Fixed Price", fixed);
    }

    // Finds order 1 of the type through the index on type and number, so it suits the first order
    // of each type.
    Stored<Order> stored(const QString& type) const
    {
        return pc.db()[BVTORDR].by(tags::BVTORDR4).find(Text<3>(type), number(1)).value();
    }

    // Expects exactly one print job on this workstation, so it has to be the first print of a
    // test.
    std::string printedToPdf(Driver& user)
    {
        user.click("Print");
        user.expectForm("Order Print Options");
        user.click("PDF");
        user.click("Quit");
        EXPECT_EQ(pc.printers.jobs.size(), 1);
        return pc.printers.jobs.back().text();
    }

    Workstation pc;
    // Built on the workstation's database and therefore declared after it.
    Companions companions{pc.db()};
};

TEST_F(PurchaseOrders, AMaterialOrderFromAddToItsPdfGivesTheJobItsSiteAddress)
{
    Driver user([&] { orders::runOrders(pc.context); });
    raise(user, "M");
    user.choose("Cost Code", "ELE");
    user.click("Save Order & Enter Items");
    review(user);
    item(user, "12", "Armoured cable drum", "35", false);
    EXPECT_EQ(user.value("Total Cost"), "420.00");
    user.click("Save Item & Continue");
    EXPECT_EQ(user.value("Item No."), "002");
    item(user, "1", "Delivery and offload", "500", true);
    EXPECT_EQ(user.value("Total Cost"), "500.00");
    user.click("Save Item & Return");
    user.expectForm("Order Details");
    EXPECT_EQ(GridSteps(user).rows().size(), 2);
    user.click("Close");
    user.expectForm("Materials / Plant Purchase Orders");

    const auto order = stored("M");
    // The stored reference pads the number to ten characters and ends in the cost code; the print
    // closes it up to M/1/1001/ELE.
    EXPECT_EQ(order.orderNo, "M/         1/1001/ELE");
    // 12 x 35 = 420 plus the fixed 500.
    EXPECT_EQ(order.netTotal, Decimal(920));
    EXPECT_TRUE(order.contRevw && order.revwMtch);
    EXPECT_EQ(order.revwBy, "ANN");
    EXPECT_THAT(deliveryAddressesRead(companions.quennick.path() + "/QRVJOBS.DBF"),
                testing::Contains(QString("1001 'Gate 3, Quay Road'")));

    const std::string pdf = printedToPdf(user);
    for (const char* expected : {"M/1/1001/ELE", "Buildbase Ltd", "Q-7781", "Armoured cable drum", "420.00",
                                 "500.00 fixed", "£920.00", "Invoice to H.O.", "Gate 3, Quay Road", "Bob Site"})
        EXPECT_THAT(pdf, HasSubstr(expected));
    EXPECT_THAT(pdf, testing::Not(HasSubstr("Copy")));
    user.click("Quit");
    user.expectFinished();
}

TEST_F(PurchaseOrders, AHireOrderAsksAboutItsReturnDateAndPrintsThreeLabelledCopies)
{
    // A second hire type with a vendor of its own, needed for the last part of this test.
    add(pc.db(), BVTOTYP, {.code = "PX", .descrip = "Plant Extra", .rental = true, .supplier = "BUILDBASE"});
    Driver user([&] { orders::runOrders(pc.context); });
    raise(user, "P");
    // Hire orders have no cost code, so the reference below ends at the job.
    EXPECT_FALSE(user.has("Cost Code"));
    user.click("Save Order & Enter Items");
    // Answering "No" saves nothing and puts the cursor in the date box. The first date then tried,
    // 21/06, is a day before the date required, 22/06, and is refused as well.
    user.expectMessage("You have not specified an 'Anticipated Return Date'.\n\nDo you want this to be 'T.B.C'.", "No");
    EXPECT_EQ(user.focused(), "Anticipated Return Date");
    user.fill("Anticipated Return Date", "21/06/2026");
    user.click("Save Order & Enter Items");
    user.expectMessage("The 'Anticipated Return Date' has to be on or after the 'Date required'");
    user.fill("Anticipated Return Date", "24/07/2026");
    user.click("Save Order & Enter Items");
    review(user);
    item(user, "1", "Delivery and collection", "150", true);
    user.click("Save Item & Continue");
    item(user, "2", "Mini excavator", "45", false);
    // Nobody typed this into the item: it was taken over from the order.
    EXPECT_EQ(user.value("Anticipated Return Date"), "24/07/2026");
    user.click("Save Item & Return");
    user.click("Close");

    const auto order = stored("P");
    EXPECT_EQ(order.orderNo, "P/         1/1001");
    EXPECT_TRUE(order.costCode.isBlank());
    EXPECT_EQ(order.netTotal, Decimal(150)); // hire charges run on; only the fixed price is totalled

    user.click("Print");
    // The first click opens the print options and this one prints from them, which asks for the
    // number of copies.
    user.click("Print");
    user.expectForm("No of Copies of Contract/Order Required");
    EXPECT_EQ(user.value("No. of Copies"), "3");
    user.click("Print");
    user.click("Quit");
    ASSERT_EQ(pc.printers.jobs.size(), 1);
    const auto pages = pagesOf(pc.printers.jobs.front().document);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_THAT(pages[0], HasSubstr("Supplier Copy"));
    EXPECT_THAT(pages[1], HasSubstr("Site / File Copy"));
    EXPECT_THAT(pages[2], HasSubstr("Accounts Copy"));
    for (const char* expected : {"Mini excavator", "24/07/2026", "45.00", "£150.00"})
        EXPECT_THAT(pages[2], HasSubstr(expected));

    // The type's default vendor is vetted at save though the buyer never left the vendor's box.
    user.click("Add Order");
    GridSteps(user).select("PX");
    user.click("Ok");
    // Reserving also saves, so the vendor check comes up here without a Tab out of the box.
    user.click("Reserve Order");
    acceptVendor(user);
    user.expectForm("Materials / Plant Purchase Orders");
    // Numbers run separately for each type: this is order 1 of PX although P already has an order
    // 1. Status R marks it as reserved.
    EXPECT_EQ(pc.db()[BVTORDR].by(tags::BVTORDR4).find(Text<3>("PX"), number(1))->status, "R");
    user.click("Quit");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
