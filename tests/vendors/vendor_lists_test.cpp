/*
 * Builds the vendor print layouts from stored rows and searches their text for the expected words,
 * with no form involved. The fixture makes sixty vendors of mixed standing, enough to fill several
 * pages, and the layouts receive them with a letterhead; the detailed one also takes the database,
 * from which it can look up materials.
 */
#include "support/print/printed.h"
#include "support/tables/test_database.h"
#include "support/vendors/vendors.h"
#include "vendors/layouts/vendor_lists.h"

#include <gtest/gtest.h>

namespace borvantis::vendors {
namespace {

class VendorListLayouts : public testing::Test {
protected:
    VendorListLayouts()
    {
        test::add(db, BVTMATL, {.code = " 12", .descrip = "Aggregates and Sands"});
        test::add(db, BVTMATL, {.code = "123", .descrip = "Ready-Mixed Concrete"});
        // The remainders mix the cases: multiples of 7 are barred, multiples of 5 preferred, and
        // V035 is both. Odd numbers get status CA, even ones OT. Twenty of the sixty also supply
        // the second category.
        for (int n = 1; n <= 60; ++n) {
            // The number is padded to three digits, 7 giving V007, so that code order is also
            // number order.
            Vendor vendor = test::reviewedVendor(QString("V%1").arg(n, 3, 10, QChar('0')),
                                                 "THE VERY LONG NAMED BUILDERS MERCHANTS NUMBER " + QString::number(n));
            vendor.invAddress = "Unit " + QString::number(n) +
                                ", Riverside Industrial Estate\r\nLower Bristol Road\r\nKeynsham\r\nBS31 1AA";
            vendor.nrb = n % 7 == 0;
            vendor.preferred = n % 5 == 0;
            vendor.qaStatus = n % 2 ? "CA" : "OT";
            vendor.email = "sales.department@long-named-builders-merchants.example";
            vendors.push_back(test::add(db, BVTVEND, vendor));
            test::add(db, BVTVMAT, {.material = " 12", .vendor = vendor.code});
            if (n % 3 == 0)
                test::add(db, BVTVMAT, {.material = "123", .vendor = vendor.code});
        }
    }

    test::TestDatabase db;
    std::vector<Stored<Vendor>> vendors;
    // A fixed print date keeps the output the same whatever day the tests run.
    const print::Letterhead from{.name = "Demo Builders", .printedOn = Date(2026, 6, 15)};
};

TEST_F(VendorListLayouts, TheDetailedRegisterShowsAddressesMaterialsAndStandingOverSeveralPages)
{
    const auto pages = test::pagesOf(vendorDetails(from, db, "Vendors Report", vendors), "VendDetl");
    ASSERT_GT(pages.size(), 2U);
    const std::string all = test::textOf(vendorDetails(from, db, "Vendors Report", vendors));
    EXPECT_NE(all.find("Vendors Report"), std::string::npos);
    EXPECT_NE(all.find("123 Ready-Mixed Concrete"), std::string::npos) << all.substr(0, 2000);
    EXPECT_NE(all.find("Do Not Use"), std::string::npos);
    // V060 is the last vendor, so finding it shows that the list runs to its end.
    EXPECT_NE(all.find("V060"), std::string::npos);
}

TEST_F(VendorListLayouts, AMerchantsWholeNameStandsOnOneLineBesideItsAddressContactAndStanding)
{
    // The name has 37 characters, more than the thirty the details form lets a user type.
    Vendor named = test::reviewedVendor("HARBOP0007", "HARBOURSIDE PLASTERBOARD SUPPLIES LTD");
    named.invAddress = "84 Coronation Avenue\r\nWeston-super-Mare\r\nBS2 9FU";
    named.contact = "Richard Cartwright";
    named.tfNo = "01934 663 6632";
    named.email = "sales@harbop0007.example";
    named.nrb = true;
    const std::string all = test::textOf(vendorDetails(from, db, "Vendors Report", {test::add(db, BVTVEND, named)}));
    // The words must follow one another with single blanks, so a name broken over two lines, or a
    // second address line in between, would make the search fail.
    EXPECT_NE(all.find("HARBOURSIDE PLASTERBOARD SUPPLIES LTD 84 Coronation Avenue Richard Cartwright 01934 663 6632 "
                       "sales@harbop0007.example Do Not Use"),
              std::string::npos)
        << all;
}

TEST_F(VendorListLayouts, TheQaRegisterDecodesTheStatus)
{
    const std::string all = test::textOf(vendorRegister(from, "Vendor Register", vendors), "FullVendorRegister");
    // CA prints as "ISO Approved" and OT as "On Trial"; the reviewer and date come from the sample
    // vendor.
    EXPECT_NE(all.find("ISO Approved ANN 05/01/2026"), std::string::npos) << all.substr(0, 2000);
    EXPECT_NE(all.find("On Trial"), std::string::npos);
}

TEST_F(VendorListLayouts, ACategoryWithNoVendorsPrintsItsTitleAlone)
{
    // An empty list must still give a page with its title.
    const std::string none = test::textOf(vendorsByMaterial(from, "Vendors of/for Bricks", {}), "PrnVendorByMaterial");
    EXPECT_NE(none.find("Vendors of/for Bricks"), std::string::npos);
    EXPECT_EQ(none.find("V001"), std::string::npos);
    const std::string some = test::textOf(vendorsByMaterial(from, "Vendors of/for Concrete", vendors));
    EXPECT_NE(some.find("Keynsham"), std::string::npos) << some.substr(0, 1000);
}

} // namespace
} // namespace borvantis::vendors
