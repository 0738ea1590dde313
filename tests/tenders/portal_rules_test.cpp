/*
 * Runs the portal rules against a test database: reading a status list back into the stored
 * tenderers, turning received file names into local names and addresses, building the upload
 * requests, and writing the messages to tenderers. Every test starts from the same fixture, with
 * enquiry 7 and two tenderers, and adds what it needs on top. Order matters inside a test, because
 * later checks compare with rows left by earlier calls, and the cases without companion tables
 * have to run before those tables are created.
 */
#include "support/tables/test_database.h"
#include "tables/parameters.h"
#include "tables/suppliers.h"
#include "tenders/rules/bid_files.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/portal.h"
#include "tenders/rules/portal_messages.h"
#include "tenders/rules/portal_writes.h"
#include "tenders/rules/tenderers.h"

#include <gmock/gmock.h>

namespace borvantis::tenders::portal {
namespace {

using test::add;
using test::number;

struct PortalRules : ::testing::Test {
    PortalRules()
    {
        // The portal's address and administrator are kept as the notes and the comment of one
        // parameter row, from which siteOf later fills base and admin.
        setNotesByRef(db, parameter::portal, "https://tenders.example/portal/");
        setCommentByRef(db, parameter::portal, "ADMIN-42");
        // Only SLATERS gets a supplier row. ANYROOF tenders without one, so it has no e-mail
        // address, which the upload test relies on.
        add(db, BVTSUPP, {.code = "SLATERS", .email = "bids@slaters.example"});
        for (const char* supplier : {"ANYROOF", "SLATERS"})
            add(db, BVTTDETL, {.tenqNo = number(7), .supplier = supplier, .bidPrice = Decimal::parse("5.00").value()});
        // The flag and the price of 5.00 start out set so that a test can tell a row left alone
        // from one that was cleared.
        test::change(db, *findTenderer(db, number(7), "ANYROOF"), [](Tenderer& row) { row.flag = true; });
    }

    Tenderer tenderer(const char* supplier) const { return findTenderer(db, number(7), supplier).value(); }

    // Builds one fixed-width line: supplier at 0 to 29, 'S' at 30, price right-aligned at 35 to
    // 48, date at 49 to 56, winner at 65 to 69 and the name from 70. The padding never truncates,
    // so a longer argument would shift every column after it.
    static QByteArray line(const QByteArray& supplier, const QByteArray& price, const QByteArray& date,
                           const QByteArray& winner = "false")
    {
        return supplier.leftJustified(30) + 'S' + QByteArray(4, ' ') + price.rightJustified(14) +
               date.leftJustified(8) + QByteArray(8, ' ') + winner.leftJustified(5) + "Jo Bloggs";
    }

    test::TestDatabase db;
    TenderEnquiry enquiry{.code = number(7), .type = onJob, .projectNo = number(58)};
};

TEST_F(PortalRules, AStatusListIsReadInTheColumnsTheLastLineNeverAndOnlyAfterItsMark)
{
    // Not a list: nothing changes.
    EXPECT_FALSE(applyStatus(db, number(7), "Sorry, the portal is down\r\n").read);
    EXPECT_TRUE(tenderer("ANYROOF").flag);

    // Only the marks: every winner flag goes and nothing else changes.
    EXPECT_TRUE(applyStatus(db, number(7), ">>Data\r\n>>End Data\r\n").read);
    // A list that was recognised clears the flags even when it names nobody, whereas the unmarked
    // text above left them standing.
    EXPECT_FALSE(tenderer("ANYROOF").flag);
    EXPECT_EQ(tenderer("ANYROOF").bidPrice, Decimal::parse("5.00"));

    // The price carries a thousands comma and the winner a capital T, and both must still be
    // understood. 20260231 has eight digits but is 31 February, so it has to come back as an empty
    // date.
    applyStatus(db, number(7),
                ">>Data\r\n" + line("ANYROOF", "1,234.50", "20260315", "True") + "\r\n" +
                    line("SLATERS", "not a price", "20260231") + "\r\n>>End Data\r\n");
    EXPECT_EQ(tenderer("ANYROOF").bidPrice, Decimal::parse("1234.50"));
    EXPECT_EQ(tenderer("ANYROOF").retnDt, Date(2026, 3, 15));
    EXPECT_TRUE(tenderer("ANYROOF").flag);
    EXPECT_EQ(tenderer("ANYROOF").tenderBy, "Jo Bloggs");
    EXPECT_TRUE(tenderer("SLATERS").bidPrice.isZero()) << "no number reads as 0";
    EXPECT_TRUE(tenderer("SLATERS").retnDt.isEmpty()) << "no such day";

    // Without its end mark, the list loses its last tenderer.
    applyStatus(db, number(7), ">>Data\r\n" + line("ANYROOF", "1.00", "") + "\r\n" + line("SLATERS", "2.00", ""));
    // ANYROOF's blank date replaces the 15 March stored by the previous list. SLATERS still shows
    // the 0 from that list and not 2.00, which proves its line was dropped.
    EXPECT_EQ(tenderer("ANYROOF").bidPrice, Decimal::parse("1.00"));
    EXPECT_TRUE(tenderer("ANYROOF").retnDt.isEmpty());
    EXPECT_TRUE(tenderer("SLATERS").bidPrice.isZero());

    // A bid wider than its column keeps the one stored.
    const StatusApplied applied =
        applyStatus(db, number(7), ">>Data\r\n" + line("ANYROOF", "12345678901.00", "") + "\r\n>>End Data\r\n");
    // 12345678901.00 is exactly 14 characters, so it fits the line and is read whole; it is the
    // stored price that cannot hold it. The supplier is reported, and the 1.00 from the step
    // before stays.
    EXPECT_EQ(applied.pricesTooWide, QStringList({"ANYROOF"}));
    EXPECT_EQ(tenderer("ANYROOF").bidPrice, Decimal::parse("1.00"));
}

TEST_F(PortalRules, ABidFileKeepsOnlyItsLastNameAndItsAddressEncodesWhatCameFromOutside)
{
    // Slashes, backslashes and a drive's colon all end a folder part, control characters are
    // dropped and blanks on the right go. A name that comes down to nothing, "." or ".." gives no
    // value.
    const std::vector<std::pair<QString, std::optional<QString>>> names = {
        {"quote.pdf", "quote.pdf"},
        {"C:\\Bids\\2026\\quote.pdf   ", "quote.pdf"},
        {"D:quote.pdf", "quote.pdf"},
        {"../../.bashrc", ".bashrc"},
        {"quo\x01te\x1b.pdf", "quote.pdf"},
        {"Bids/..", std::nullopt},
        {"Bids/", std::nullopt},
        {".", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& [received, saved] : names)
        EXPECT_EQ(localBidName(received), saved) << received.toStdString();

    const Site site = siteOf(db);
    // The base already ends in a slash, hence the two in a row. The enquiry number is padded on
    // the left, so "%207" is an encoded blank followed by the digit 7. JOB58 joins the enquiry's
    // type and project number.
    EXPECT_EQ(bidFileAddress(site, enquiry, "My Bid #1.pdf  "),
              "https://tenders.example/portal//ZelvaData/JOB58/Tender%20Files/%20%20%20%20%20%20%20%20%207/"
              "My%20Bid%20%231.pdf");
    // A name in a folder of its own on the portal is fetched from there, each part encoded on its own.
    EXPECT_EQ(bidFileAddress(site, enquiry, "Stage 2/bid?.pdf"),
              "https://tenders.example/portal//ZelvaData/JOB58/Tender%20Files/%20%20%20%20%20%20%20%20%207/"
              "Stage%202/bid%3F.pdf");
    // A climbing part refuses the whole address, wherever it stands and with either slash, while
    // localBidName would merely cut it off.
    for (const char* climbing : {"../secret.pdf", "..", "Bids\\..\\x.pdf"})
        EXPECT_FALSE(bidFileAddress(site, enquiry, climbing)) << climbing;

    for (const char* opened : {"bid.PDF", "drawing.dwg", "photo.jpeg", "bundle.zip", "schedule.xlsx"})
        EXPECT_TRUE(opensOnDesktop(opened)) << opened;
    // The last extension decides, so bid.pdf.sh is kept from opening, and a name that is nothing
    // but ".pdf" does not count as having one.
    for (const char* kept :
         {"run.sh", "setup.exe", "bid.desktop", "tool.jar", "fix.deb", "bid.pdf.sh", "README", ".pdf"})
        EXPECT_FALSE(opensOnDesktop(kept)) << kept;
}

TEST_F(PortalRules, TheUploadTakesTheEnquiryOfTheRegisterWithItsAdministratorAndCountsOnlyThoseWithAnAddress)
{
    const Site site = siteOf(db);
    EXPECT_EQ(site.base, "https://tenders.example/portal/");
    EXPECT_EQ(site.admin, "ADMIN-42");

    // Without the companion register, nothing names the project.
    EXPECT_FALSE(addNewProject(db, site, enquiry));
    // Created only now, since the check above needs the register to be absent.
    test::Companions companions(db);
    companions.withUsualJobs();
    // The qualifier is needed: the variable has the same name as the constant and is already in
    // scope inside its own initialiser.
    const TenderEnquiry onEnquiry{.code = number(8), .type = tenders::onEnquiry, .projectNo = number(482)};
    const Request project = addNewProject(db, site, onEnquiry).value();
    QList<QByteArray> names;
    for (const auto& field : project.fields)
        names << field.name;
    // Comparing whole lists pins the order of the fields as well as their names.
    EXPECT_EQ(names,
              QList<QByteArray>({"strSubject", "strType", "strCode", "strClient", "strDescrip", "strLocation",
                                 "strEntryDate", "strConsult", "strSector", "strAdmin", "strStartDate", "strWhoBy"}));
    EXPECT_EQ(project.value("strType"), "ENQUIRY");
    EXPECT_EQ(project.value("strEntryDate"), "20110301");
    // Eight blanks, the same width as a written date such as 20110301.
    EXPECT_EQ(project.value("strStartDate"), "        ") << "an empty date";
    EXPECT_EQ(project.value("strAdmin"), "ADMIN-42");

    const TenderUpload alone = addNewTender(db, site, {.code = number(9), .type = onJob});
    EXPECT_EQ(alone.request.value("strNoTenderers"), "0");
    const TenderUpload upload = addNewTender(db, site, enquiry);
    // ANYROOF is passed over without using up a number, so SLATERS is tenderer 1 and the count is
    // 1. The code is padded to ten characters before the comma.
    EXPECT_EQ(upload.request.value("strTenderer1"), "SLATERS   ,bids@slaters.example");
    EXPECT_EQ(upload.request.value("strNoTenderers"), "1");
    EXPECT_EQ(upload.withoutEmail, QStringList({"ANYROOF   "}));
    EXPECT_EQ(command(db, site, enquiry, Command::closeTender).value("strSupplier"), "          ")
        << "with no tenderer chosen";

    // An address goes as it is kept, only its padding on the right taken off.
    add(db, BVTSUPP, {.code = "TILERS", .email = " tiles@tilers.example"});
    add(db, BVTTDETL, {.tenqNo = number(10), .supplier = "TILERS"});
    EXPECT_EQ(addNewTender(db, site, {.code = number(10), .type = onJob}).request.value("strTenderer1"),
              "TILERS    , tiles@tilers.example");
}

TEST_F(PortalRules, MessagesDoWithoutTheCompanionAndTheRaiser)
{
    // No such person is added to the database, so the name and both telephone numbers below come
    // out as blanks of full width.
    enquiry.raisedBy = "NOBODY";
    enquiry.reqDate = Date(2026, 5, 1);
    enquiry.reqTime = "12:00";
    const QStringList lines = invitation(messageSources(db, enquiry), false).split("\r\n");
    EXPECT_EQ(lines[2], "RE :");
    // Contains compares whole lines, so the run of blanks after the date is part of what is
    // checked.
    EXPECT_THAT(lines, testing::Contains("Your offer is required no later than 12:00 on 01 May 2026       and must be "
                                         "uploaded"));
    EXPECT_THAT(lines, testing::Contains(" - " + QString(40, ' ')));
    EXPECT_THAT(lines, testing::Contains("DDI Tel.: " + QString(20, ' ') + " Mobile: " + QString(20, ' ')));
    // The text ends in a line break, which leaves an empty last element after the split.
    EXPECT_EQ(lines.last(), "") << "no project address";

    test::Companions companions(db);
    companions.withUsualJobs();
    enquiry.type = onEnquiry;
    enquiry.projectNo = number(482);
    // In the invitation the title is followed directly by the line break, whereas in the
    // handwritten message a blank follows it. The handwritten one also opens with the given "S"
    // where the invitation has an empty line.
    EXPECT_TRUE(invitation(messageSources(db, enquiry), false).startsWith("\r\n\r\nRE :Library Extension\r\n"));
    EXPECT_TRUE(handWritten(messageSources(db, enquiry), "S", "M").startsWith("S\r\n\r\nRE :Library Extension "));
}

} // namespace
} // namespace borvantis::tenders::portal
