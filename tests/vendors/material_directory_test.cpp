/*
 * Prints the vendor directory and the plain code list from a small database and searches their
 * text. The directory joins categories to vendors through link rows, while the list reads the
 * categories alone. A category can therefore be missing from the first and still stand in the
 * second.
 */
#include "common/layouts/code_list.h"
#include "support/print/printed.h"
#include "support/tables/test_database.h"
#include "tables/vendors.h"
#include "vendors/layouts/material_directory.h"

#include <gtest/gtest.h>

namespace borvantis::vendors {
namespace {

TEST(MaterialLists, TheDirectoryLeavesOutDeadLinksAndCategoriesWithoutVendors)
{
    test::TestDatabase db;
    // Stored out of order, so the list at the end proves that it sorts by code.
    test::add(db, BVTMATL, {.code = "  2", .descrip = "Timber"});
    test::add(db, BVTMATL, {.code = "  1", .descrip = "Bricks"});
    // The nrb flag is what prints as Do Not Use at the end of the vendor's line.
    test::add(db, BVTVEND, {.code = "KILN", .desc = "Kiln & Co", .contact = "Ann", .tfNo = "0117 1", .nrb = true});
    test::add(db, BVTVMAT, {.material = "  1", .vendor = "KILN"});
    // No vendor has this code. It is Timber's one link, so the whole category drops out of the
    // directory.
    test::add(db, BVTVMAT, {.material = "  2", .vendor = "GONE"});
    const print::Letterhead from{.name = "Demo Builders", .printedOn = Date(2026, 6, 15)};

    const std::string directory = test::textOf(materialDirectory(from, db), "MaterialDirectory");
    EXPECT_NE(directory.find("1 - Bricks\nKILN Kiln & Co Ann 0117 1 Do Not Use"), std::string::npos) << directory;
    EXPECT_EQ(directory.find("Timber"), std::string::npos);

    // A merchant's whole name stands on one line beside its contact, as a buyer reads down the directory.
    test::add(db, BVTVEND,
              {.code = "HARBOP0007",
               .desc = "HARBOURSIDE PLASTERBOARD SUPPLIES LTD",
               .contact = "Amanda Naylor",
               .tfNo = "01793 223 2875"});
    test::add(db, BVTVMAT, {.material = "  1", .vendor = "HARBOP0007"});
    EXPECT_NE(test::textOf(materialDirectory(from, db)).find("HARBOURSIDE PLASTERBOARD SUPPLIES LTD Amanda Naylor"),
              std::string::npos);

    const std::string list = test::textOf(codeList(from, "Plant / Materials", db, BVTMATL), "Materials");
    EXPECT_NE(list.find("1 Bricks\n2 Timber"), std::string::npos) << list;
}

} // namespace
} // namespace borvantis::vendors
