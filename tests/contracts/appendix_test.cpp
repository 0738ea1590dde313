/*
 * Follows a contract's appendix from the default rows of its type, through filling in and editing,
 * to being marked as printed. Default rows and contract rows share one table, and a row without a
 * contract code is a default. makeContractAppendix copies the defaults to a contract and fills
 * some from the contract, its supplier and its job; saveAsDefaults carries a contract's rows back.
 * The fixture supplies one supplier and eight defaults of type SC.
 */
#include "contracts/rules/appendix.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/suppliers.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::contracts {
namespace {

using test::add;

class ContractAppendix : public testing::Test {
protected:
    ContractAppendix()
    {
        add(db, BVTSUPP, {.code = "DIG", .desc = "DIGWELL LTD  ", .invAddress = "Pit Lane\nKeynsham"});
        // The rows with a key are filled from the contract or from set wording. The retention row
        // has no key, yet its text is replaced as well when the contract has a retention.
        const std::vector<AppendixRow> defaults{
            {.key = "ADDRESS", .itemNo = "010", .itemDesc = "Subcontractor"},
            {.key = "WORKSCOPE", .itemNo = "020", .itemDesc = "Works"},
            {.key = "APPLIES", .itemNo = "030", .itemDesc = "Design"},
            {.key = "SAFETY", .itemNo = "040", .itemDesc = "Safety"},
            {.itemNo = "050", .itemDesc = "The Retention Percentage is", .comments = "As agreed"},
            {.key = "CONTRACT", .itemNo = "060", .itemDesc = "The Works"},
            {.itemNo = "070", .itemDesc = "Scaffold", .aType = "O", .option = 1},
            {.itemNo = "080", .itemDesc = "Programme", .comments = "TBA", .flag = true},
        };
        // No contract code is set here, which is what makes these the defaults of the type.
        for (AppendixRow row : defaults) {
            row.cType = "SC";
            add(db, BVTAPPX, row);
        }
    }

    // Builds the contract in memory without adding it to the table. The code is right-justified to
    // ten characters, so 57 becomes eight blanks and "57".
    Contract contract(int code, Decimal retention, const char* supplier = "DIG") const
    {
        return {.code = Text<10>::rightJustified(QString::number(code)),
                .projectNo = "      1001",
                .cType = "SC",
                .supplier = supplier,
                .retPercent = retention,
                .descrip = "Groundworks",
                .workscope = "Dig it"};
    }

    // Gives one text per row in appendix order, so tests can address a row by position: item 010
    // is at 0 and item 050 at 4. An option row gives its number instead of its comments.
    QStringList particulars(const Contract& of) const
    {
        QStringList found;
        for (const AppendixRow& row : appendixOf(db, of.cType, of.code))
            found << (isOption(row) ? QString::number(row.option.toInt()) : row.comments.str());
        return found;
    }

    test::TestDatabase db;
};

TEST_F(ContractAppendix, IsFilledInFromTheContractItsSupplierAndItsJobOnce)
{
    const Contract first = contract(57, 5);
    // Every default yields one contract row. The design row reads "Does Not Apply" as designResp
    // is unset, the works row takes the contract's own description as no job is registered, and
    // the option goes from 1 to 2.
    EXPECT_TRUE(makeContractAppendix(db, first));
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the safety particular is one text over two lines
    EXPECT_EQ(particulars(first), QStringList({"DIGWELL LTD\nPit Lane\nKeynsham", "Dig it", "Does Not Apply",
                                               "All operatives to wear hard hats, boots and high viz. jackates whilst "
                                               "on site.\n",
                                               "Retention Percentage :5.00%\n", "Groundworks", "2", "TBA"}));
    // A second call finds the rows already there, returns false and adds nothing.
    EXPECT_FALSE(makeContractAppendix(db, first));
    EXPECT_EQ(appendixOf(db, "SC", first.code).count(), 8U);

    // Without retention, without the supplier, and with the job in the job register.
    test::Companions companions(db);
    companions.withUsualJobs();
    Contract second = contract(58, 0, "GONE");
    second.designResp = true;
    makeContractAppendix(db, second);
    const QStringList filled = particulars(second);
    // The supplier GONE has no row, so the address is left as a bare line end.
    EXPECT_EQ(filled.mid(0, 1), QStringList({"\n"}));
    EXPECT_EQ(filled.mid(2, 1), QStringList({"Applies"}));
    // A retention of 0 leaves the default wording "As agreed", and the works row now describes the
    // registered job instead of the contract.
    EXPECT_EQ(filled.mid(4, 2),
              QStringList({"As agreed", "Warehouse Refit\nFor: Harbour Estates Ltd\nAt: Quay Road, Bristol"}));
}

TEST_F(ContractAppendix, ItsRowsSavedAsDefaultsReachTheNextContractButKeyRowsAreFilledAfresh)
{
    const Contract first = contract(57, 5);
    makeContractAppendix(db, first);
    for (const auto& row : appendixOf(db, "SC", first.code)) {
        AppendixRow edited = row;
        // Key rows are overwritten too, to show below that such edits do not carry over into the
        // next contract.
        edited.comments = "Ours " + row.itemNo.trimmed();
        ASSERT_TRUE(changeAppendixRow(db, {row, edited}));
    }
    add(db, BVTAPPX, {.cType = "SC", .contract = first.code, .itemNo = "090", .itemDesc = "Added", .comments = "New"});
    const User admin{.nameRef = "ADMIN", .superUser = true};
    // The passed user claims to be a superuser, but no user row backs this, so the call fails and
    // the eight defaults stay as they were.
    EXPECT_THROW(saveAsDefaults(db, first, admin), Failure) << "only a superuser as his row is now";
    EXPECT_EQ(appendixOf(db, "SC").count(), 8U);
    add(db, BVTUSER, {.nameRef = admin.nameRef, .superUser = true});
    saveAsDefaults(db, first, admin);
    // Items 010 to 080 replace their defaults and 090 is new, hence nine and not seventeen.
    EXPECT_EQ(appendixOf(db, "SC").count(), 9U);

    const Contract next = contract(58, 10);
    makeContractAppendix(db, next);
    const QStringList filled = particulars(next);
    // The default now says "Ours 020", but the key row is filled from the new contract. The
    // retention row is likewise rewritten, with 10 percent.
    EXPECT_EQ(filled.at(1), "Dig it");
    EXPECT_EQ(filled.at(4), "Retention Percentage :10.00%\n");
    EXPECT_EQ(filled.mid(7), QStringList({"Ours 080", "New"}));
    add(db, BVTUSER, {.nameRef = "ANN", .signatory = true});
    // Being a signatory is not enough to change the defaults.
    EXPECT_THROW(saveAsDefaults(db, first, {.nameRef = "ANN", .signatory = true}), Failure);
}

TEST_F(ContractAppendix, APreviewCountsAsItsIssueOnlyWithEverySignature)
{
    add(db, BVTCTYP, {.code = "SC", .approvals = 2});
    // One signature of the two that the type asks for, so the preview must not set the printed
    // flag.
    const auto stored = add(db, BVTCONT, {.code = "        57", .cType = "SC", .approvedBy = "ANN"});
    EXPECT_FALSE(markAppendixPrinted(db, stored));
    EXPECT_FALSE(db.reread(stored)->prnAppx);

    // The second signature is written to the table while `stored` stays const, so the flag is
    // checked by reading the row again.
    test::change(db, stored, [](Contract& row) { row.approv2dBy = "BOB"; });
    EXPECT_TRUE(markAppendixPrinted(db, stored));
    EXPECT_TRUE(db.reread(stored)->prnAppx);

    // A type that has been deleted takes two signatures.
    const auto untyped = add(db, BVTCONT, {.code = "        58", .cType = "XX", .approvedBy = "ANN"});
    EXPECT_FALSE(markAppendixPrinted(db, untyped));
}

} // namespace
} // namespace borvantis::contracts
