/*
 * Drives the portal form, and in one test the tender register, as a user would, with a fake portal
 * answering the requests behind it. The fixture sets up one live enquiry with three tenderers, one
 * of them without an e-mail address, and opens the form for a chosen tenderer. Each test clicks
 * buttons, answers the boxes in the order they appear, and then compares the requests received
 * since the last look with field lists put together from small helpers. Tables, saved files and
 * opened documents are checked afterwards. Because of the tenderer without an address, uploads in
 * this fixture end in the same warning box, which has to be answered before the test can go on.
 */
#include "common/passwords.h"
#include "platform/os/paths.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "support/suppliers/suppliers.h"
#include "support/tenders/fake_portal.h"
#include "tables/database.h"
#include "tables/parameters.h"
#include "tables/project.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "tenders/forms/portal_features.h"
#include "tenders/forms/tender_places.h"
#include "tenders/forms/tender_register.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/tenderers.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSysInfo>

#include <gmock/gmock.h>

namespace borvantis::tenders {
namespace {

using test::add;
using test::Driver;
using test::FakePortal;
using test::FakeWebServer;
using test::GridSteps;
using test::number;
using Fields = std::vector<std::pair<QByteArray, QByteArray>>;

// Joins field lists without losing their order. Fields are compared as vectors, so a request with
// the right fields in another order fails the test.
Fields operator+(Fields first, const Fields& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const QByteArray workscope = "Strip and re-slate the main roof.\r\nRenew the lead flashings.";
// The enquiry holds the bare words, but the portal is sent the description filled out to 100
// characters.
const QByteArray descrip = QByteArray("WAREHOUSE ROOF").leftJustified(100);

struct PortalForms : ::testing::Test {
    // The usual jobs must be there before the first project row can be given an address below, and
    // the portal's parameters before a test opens the form.
    PortalForms()
    {
        companions.withUsualJobs();
        // The blanks after the address imitate a padded column; requests have to reach the fake
        // portal in spite of them.
        setNotesByRef(db, parameter::portal, portal.base() + "   ");
        setCommentByRef(db, parameter::portal, "ADMIN-42");
        add(db, BVTCCOD, {.code = "101", .descrip = "Roofing"});
        // Two addresses in one field, already parted by a comma, which is how they are expected in
        // the tenderer's line of the upload.
        add(db, BVTSUPP, {.code = "ANYROOF", .desc = "Any Roof Ltd", .email = "a@any.example,b@any.example"});
        add(db, BVTSUPP, {.code = "NOMAIL", .desc = "No Mail Ltd"});
        Supplier slaters = test::compliantSupplier("SLATERS", "Slaters Ltd");
        slaters.email = "bids@slaters.example";
        add(db, BVTSUPP, slaters);
        add(db, BVTUSER,
            {.nameRef = "BEN",
             .title = "Mr",
             .forename = "Ben",
             .surname = "Hale",
             .position = "Estimator",
             .telNo = "0117 496 0000",
             .mobile = "07700 900123",
             .email = "ben@orbeckle.example",
             .web = "www.orbeckle.example"});
        // The address ends in spare line breaks. The invitation is expected to show the two filled
        // lines and a single empty one after them.
        test::change(db, *db[BVTPJ].by(tags::BVTPJ).first(),
                     [](ProjectRecord& record) { record.address = "1 Quay Road\r\nBristol\r\n\r\n"; });
        enquiry = add(db, BVTTENQ,
                      {.code = number(7),
                       .type = onJob,
                       .projectNo = number(1001),
                       .tenderNo = tenderNoOf(number(7), onJob, number(1001)),
                       .raisedBy = "BEN",
                       .raisedDt = Date(2026, 6, 1),
                       .descrip = "WAREHOUSE ROOF",
                       .costCode = "101",
                       .status = "L",
                       .reqDate = Date(2026, 6, 22),
                       .reqTime = "10:30",
                       .workscope = QString::fromLatin1(workscope)});
        // Sent long ago, sent in the future by mistake, and never sent.
        add(db, BVTTDETL, {.tenqNo = number(7), .supplier = "ANYROOF", .sentDt = Date(2026, 7, 1)});
        // No sending date and a supplier without an address: this row must stay unstamped after
        // invitations to all and after one to it alone.
        add(db, BVTTDETL, {.tenqNo = number(7), .supplier = "NOMAIL"});
        add(db, BVTTDETL, {.tenqNo = number(7), .supplier = "SLATERS", .sentDt = Date(2026, 6, 10)});
        // Lets the register reach the portal form through its button. Tests that use open() call
        // the form directly and do not need it.
        pc.context.destinations.set(to::portal, portalFeatures);
    }

    Tenderer tenderer(const char* supplier) const { return findTenderer(db, number(7), supplier).value(); }

    // The tenderer is looked up when the form starts, so the form gets the row as it is stored
    // then. The pointer lets a test put a second form in place of the first.
    std::unique_ptr<Driver> open(const char* supplier = "SLATERS")
    {
        return std::make_unique<Driver>(
            [this, supplier] { portalFeatures(pc.context, enquiry, findTenderer(db, number(7), supplier)); });
    }

    /// Only the requests since the last call.
    std::vector<FakePortal::Received> sent()
    {
        // The portal keeps its whole history, and seen is the index up to which it has been handed
        // out. After an upload of two requests and an invitation of four, the second call skips
        // two and returns four. Calling it without using the result just discards what has gone so
        // far.
        auto all = portal.requests();
        std::vector<FakePortal::Received> fresh(all.begin() + static_cast<qsizetype>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    QList<QByteArray> acts()
    {
        // Messages all go to one page, so they are told apart by subject; for other requests the
        // page itself is the name. It takes its requests from sent(), so what it lists is not
        // returned again.
        QList<QByteArray> acts;
        for (const auto& received : sent())
            acts << (received.page == FakePortal::messagePage ? received.subject() : received.page);
        return acts;
    }

    static void givePassword(Driver& user)
    {
        // Answers the signatory prompt with the workstation user's own password. Whether that is
        // enough depends on the user: it is for ANN, and is not for the clerk.
        user.type("Password", test::Workstation::password);
        user.click("Ok");
    }

    void expectUploaded(Driver& user)
    {
        // To be called directly after the step that starts an upload. The box about NOMAIL is open
        // by then, and further clicks would meet it instead of the form.
        user.expectNotices(
            {"Sending Full Enquiry - Just in case...", "Sending Current Tenderers, again just in case..."});
        EXPECT_EQ(user.expectMessage("It was not possible to upload the following Tenderers, because they have no "
                                     "email address:\nNOMAIL"),
                  "Problem");
    }

    // The fields of the portal's commands, as the portal reads them: at full width, numbers right-justified.
    static Fields key() { return {{"strType", "JOB"}, {"strTenderNo", "         7"}, {"strProject", "      1001"}}; }
    // The enquiry's own fields as they follow the key. The date is written as year, month and day
    // without separators, and the workscope keeps its line breaks.
    static Fields details()
    {
        return {{"strCostCode", "101"},     {"strCostDesc", QByteArray("Roofing").leftJustified(50)},
                {"strReqDate", "20260622"}, {"strReqTime", "10:30"},
                {"strDescrip", descrip},    {"strWorkScope", workscope}};
    }
    static Fields signedBy()
    {
        // The sender is made from the login and the machine running the test, so the expected
        // value holds on whatever machine that is.
        return {{"strAdmin", "ADMIN-42"}, {"strWhoBy", (os::loginName() + '@' + QSysInfo::machineHostName()).toUtf8()}};
    }
    static Fields subject(const QByteArray& subject) { return {{"strSubject", subject}}; }
    // Supplier codes go out at ten characters, so SLATERS is followed by three blanks.
    static Fields supplier(const QByteArray& code) { return {{"strSupplier", code.leftJustified(10)}}; }
    // The reminder is timed for 09:00 on 16 June 2026, the day after the workstation's date and
    // six days before the enquiry closes.
    static Fields sendAt() { return {{"strSendAt", "202606160900"}}; }

    // A signatory, so ANN's own password is enough for the guarded acts. It is declared first
    // because db refers to its database and the companions are built on db.
    test::Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Database& db = pc.db();
    test::Companions companions{db};
    FakePortal portal;
    Stored<TenderEnquiry> enquiry;
    // The number of requests already returned by sent().
    std::size_t seen = 0;
};

/// The lines of the invitation, and of its reminder, to all tenderers or to one.
QStringList invitationLines(bool reminder, const QString& userId)
{
    const QString blanks40 = QString(40, ' ');
    // The two headings differ in spacing as well as in wording: the reminder has a blank after the
    // colon, the invitation has none.
    QStringList lines = {"", "", reminder ? "RE : Reminder Warehouse Refit" : "RE :Warehouse Refit", ""};
    lines << ' ' + QString::fromLatin1(descrip) << ""
          << "Dear Sirs"
          << "";
    // From here both texts run alike except where reminder is tested, so a change to the shared
    // wording has to be made once.
    lines << (reminder ? "We would like to remind you that we are tendering for the above contract, and would be "
                         "pleased to receive your quotation for"
                       : "We are tendering for the above contract, and would be pleased to receive your quotation for");
    lines << "the works named below:"
          << ""
          << "101 : " + QString("Roofing").leftJustified(50) << "";
    lines << "Strip and re-slate the main roof."
          << "Renew the lead flashings."
          << "";
    lines << "Your offer is to be in accordance with the documents listed in the subcontractor enquiry matrix,";
    // BASE stands where the message has the portal's address. linesOf puts the same word into the
    // received text, so the comparison does not depend on where the fake portal listens.
    lines << "all of which will be available via our Zelvaport website at " + QString("BASE") << "";
    lines << "Your User ID is " + userId + " . If this is your first time of use, or if you do not know your password,";
    lines
        << "go to the website, enter your User Id and click on the 'Forgotten Password' button - you will receive an ";
    lines << "email with a random password in it.";
    // The reminder has an empty line between the password help and the terms; the invitation runs
    // straight on.
    if (reminder)
        lines << "";
    lines << "Your offer must be broken down against each separate specification/bill item, if the individual";
    lines << "item does not attract a cost please mark it as included. It should also include all labour,";
    lines << "plant and fuel, materials, task lighting, loading, unloading, lifting, hoisting and removal of rubbish";
    lines << "unless advised otherwise."
          << "";
    lines << "The project site may be inspected by prior arrangement only. Orbeckle will not accept any claims for";
    lines << "lack of knowledge of the site if you decide not to visit. We will advise you of the time and date of the "
             "visit shortly."
          << "";
    // The run of blanks after the date is part of the text and is compared exactly.
    lines << "Your offer is required no later than 10:30 on 22 June 2026      and must be uploaded";
    lines << "to the Zelvaport website by then, otherwise it will not be considered as the Zelvaport will close this "
             "tender."
          << "";
    lines << "Yours faithfully"
          << "";
    // The signature fields are padded to fixed widths, so the blanks after each value belong to
    // the expected line.
    lines << "Mr Ben Hale - " + QString("Estimator").leftJustified(40);
    lines << "DDI Tel.: " + QString("0117 496 0000").leftJustified(20) +
                 " Mobile: " + QString("07700 900123").leftJustified(20);
    lines << "Web: " + QString("www.orbeckle.example").leftJustified(50) +
                 " Email: " + QString("ben@orbeckle.example").leftJustified(50)
          << ""
          << "";
    // The enquiry's key in one line: the type, then both numbers right-justified to ten
    // characters, 7 after nine blanks and 1001 after six.
    lines << "JOB         7      1001";
    // The reminder ends after the key with one line break, which the split turns into a last empty
    // entry. Only the invitation goes on to the site's address.
    if (reminder)
        return lines << "";
    return lines << ""
                 << ""
                 << "1 Quay Road"
                 << "Bristol"
                 << "";
}

QStringList linesOf(const QByteArray& message, const QString& base)
{
    // A message ending in a line break gives an empty last entry, so the expected lists end in one
    // too. Lines parted by a bare line feed would not be split and would fail.
    return QString::fromLatin1(message).replace(base, "BASE").split("\r\n");
}

TEST_F(PortalForms, TheEnquiryIsUploadedAndItsTenderersInvitedAndRemindedFieldByFieldInOrder)
{
    auto user = open();
    test::expectFitsSmallScreen(*user);
    user->click("Send Tender No. 7/JOB/1001 to Zelvaport");
    EXPECT_EQ(user->expectMessage("Upload Tender Details to Zelvaport", "Yes"), "Upload Now");
    expectUploaded(*user);
    const auto uploaded = sent();
    // The job goes first and the tender after it, in a request of its own.
    ASSERT_EQ(uploaded.size(), 2U);
    EXPECT_EQ(uploaded[0].page, FakePortal::messagePage);
    // At the widths of the companion's own columns, which are 60 in these tables.
    const auto stored = [](const char* text) { return QByteArray(text).leftJustified(60); };
    // The job's number is in strCode, right-justified like strProject in the key. Empty columns
    // are still sent, as 60 blanks.
    const Fields project = {{"strSubject", "ADD NEW PROJECT"},
                            {"strType", "JOB"},
                            {"strCode", "      1001"},
                            {"strClient", stored("HARBOUR")},
                            {"strDescrip", stored("Warehouse Refit")},
                            {"strLocation", stored("Quay Road, Bristol")},
                            {"strConsult", stored("")},
                            {"strSector", stored("")},
                            {"strStartDate", "20260105"},
                            {"strWhoBy", signedBy()[1].second}};
    EXPECT_EQ(uploaded[0].fields, project) << "a job goes without the administrator";
    // Tenderers are numbered without gaps among those that can be mailed: NOMAIL lies between the
    // other two, yet SLATERS is number 2 and the count is 2.
    const Fields tender = subject("ADD NEW TENDER") + key() + details() + signedBy() +
                          Fields{{"strTenderer1", "ANYROOF   ,a@any.example,b@any.example"},
                                 {"strTenderer2", "SLATERS   ,bids@slaters.example"},
                                 {"strNoTenderers", "2"}};
    EXPECT_EQ(uploaded[1].fields, tender);

    user->click("E-Mail Invitations to Tender");
    EXPECT_EQ(user->expectMessage("E-Mail Tender Invitations To Tenderers", "Yes"), "Upload Now");
    // An invitation uploads everything again first, so its requests are the job, the tender, the
    // invitation and the reminder, and the last two stand at index 2 and 3.
    expectUploaded(*user);
    user->expectNotices({"Sending Messages...", "Sending Invitations", "Sending Reminders"});
    EXPECT_EQ(user->expectMessage("Tender Enquiry Sent", "No"), "All gone");
    auto invited = sent();
    ASSERT_EQ(invited.size(), 4U);
    // Drops the last field so that the rest can be compared as a whole; the text is checked line
    // by line on its own. The request is taken by value, which leaves the original with its
    // message for that second check.
    const auto withoutMessage = [](FakePortal::Received received) {
        received.fields.pop_back();
        return received.fields;
    };
    EXPECT_EQ(withoutMessage(invited[2]), subject("EMAIL TENDERERS") + key() + details() + signedBy());
    // Backs up the helper above, which drops the last field without looking at its name.
    EXPECT_EQ(invited[2].names().last(), "strMessage");
    // A message to all carries the marker %%UserID%% as it stands. The invitation to one tenderer
    // further down has the code itself in that place.
    EXPECT_EQ(linesOf(invited[2].value("strMessage"), portal.base()), invitationLines(false, "%%UserID%%"));
    EXPECT_EQ(withoutMessage(invited[3]), subject("REMIND TENDERERS") + key() + details() + sendAt() + signedBy());
    EXPECT_EQ(linesOf(invited[3].value("strMessage"), portal.base()), invitationLines(true, "%%UserID%%"));
    // Today on the one sent in the future, an earlier date kept, and none on the tenderer who could not be mailed.
    EXPECT_EQ(tenderer("ANYROOF").sentDt, pc.context.today());
    // SLATERS was sent on 10 June, before the workstation's date, and keeps that day although it
    // has now been invited again.
    EXPECT_EQ(tenderer("SLATERS").sentDt, Date(2026, 6, 10));
    EXPECT_TRUE(tenderer("NOMAIL").sentDt.isEmpty());

    // Both rows get a date in the future, which an invitation replaces with today. Inviting
    // SLATERS alone must then move one of them and leave the other.
    test::change(db, *findTenderer(db, number(7), "SLATERS"), [](Tenderer& row) { row.sentDt = Date(2026, 8, 1); });
    test::change(db, *findTenderer(db, number(7), "ANYROOF"), [](Tenderer& row) { row.sentDt = Date(2026, 8, 1); });
    user->click("E-Mail Single Invitation to Tender to SLATERS");
    EXPECT_EQ(user->expectMessage("E-Mail Tender Invitation To SLATERS", "Yes"), "Upload Now");
    expectUploaded(*user);
    invited = sent();
    ASSERT_EQ(invited.size(), 4U) << "no closing box";
    // The singular subject goes together with the supplier's code, placed between the key and the
    // details.
    EXPECT_EQ(withoutMessage(invited[2]),
              subject("EMAIL TENDERER") + key() + supplier("SLATERS") + details() + signedBy());
    EXPECT_EQ(linesOf(invited[2].value("strMessage"), portal.base()), invitationLines(false, "SLATERS"));
    EXPECT_EQ(withoutMessage(invited[3]),
              subject("REMIND TENDERER") + key() + supplier("SLATERS") + details() + sendAt() + signedBy());
    EXPECT_EQ(linesOf(invited[3].value("strMessage"), portal.base()), invitationLines(true, "SLATERS"));
    EXPECT_EQ(tenderer("SLATERS").sentDt, pc.context.today());
    EXPECT_EQ(tenderer("ANYROOF").sentDt, Date(2026, 8, 1)) << "only the one invited";

    // A tenderer without an address is sent the invitation, which the portal cannot mail, and is not stamped.
    user->click("Quit");
    // The new form is made before the old Driver is destroyed, which is why the earlier form had
    // to be quit first.
    user = open("NOMAIL");
    user->click("E-Mail Single Invitation to Tender to NOMAIL");
    user->expectMessage("E-Mail Tender Invitation To NOMAIL", "Yes");
    expectUploaded(*user);
    EXPECT_EQ(acts(), QList<QByteArray>({"ADD NEW PROJECT", "ADD NEW TENDER", "EMAIL TENDERER", "REMIND TENDERER"}));
    EXPECT_TRUE(tenderer("NOMAIL").sentDt.isEmpty());
}

TEST_F(PortalForms, WithoutTheCompanionRegisterTheUploadSendsOnlyTheTender)
{
    // With this parameter blank the job is not sent, although the project row is still there.
    setNotesByRef(db, parameter::daysAndFolders, "");
    auto user = open();
    user->click("Send Tender No. 7/JOB/1001 to Zelvaport");
    user->expectMessage("Upload Tender Details to Zelvaport", "Yes");
    expectUploaded(*user);
    // The job's request drops out without a message to the user, and the upload otherwise goes as
    // usual.
    EXPECT_EQ(acts(), QList<QByteArray>{"ADD NEW TENDER"});
}

TEST_F(PortalForms, AMessageWrittenByHandGoesToAllTenderersOrToOneAndStaysForAnotherTry)
{
    auto user = open();
    user->click("E-Mail Hand Crafted Message to All Tenderers");
    expectUploaded(*user);
    user->expectForm("EMail Tenderers");
    test::expectFitsSmallScreen(*user);
    // A message to all has no addressee field; the form for a single tenderer shows one.
    EXPECT_FALSE(user->has("E-Mail To:"));
    EXPECT_EQ(user->focused(), "Subject");
    user->type("Subject", "site visit");
    user->type("Message", "The visit is on Friday at 10.\nPlease bring boots.");
    user->click("Send Message to all Tenderers");
    // The upload ran before this form opened, so saying yes sends just the message.
    EXPECT_EQ(user->expectMessage("Send Message to all Tenderers", "Yes"), "Upload Now");
    user->expectForm("EMail Tenderers");
    // The subject was typed in small letters and is held in capitals. The form comes back with it
    // after sending, so the same message can go again.
    EXPECT_EQ(user->value("Subject"), "SITE VISIT") << "kept for another try";

    auto messages = sent();
    ASSERT_EQ(messages.size(), 3U);
    const Fields toAll = messages[2].fields;
    // Compares the fields up to the last one, the message, which is checked below. This is the
    // same head as an invitation to all has.
    EXPECT_EQ(Fields(toAll.begin(), toAll.end() - 1), subject("EMAIL TENDERERS") + key() + details() + signedBy());
    const QStringList signature = {"Mr Ben Hale - " + QString("Estimator").leftJustified(40),
                                   "DDI Tel.: " + QString("0117 496 0000").leftJustified(20) +
                                       " Mobile: " + QString("07700 900123").leftJustified(20),
                                   "Web: " + QString("www.orbeckle.example").leftJustified(50) +
                                       " Email: " + QString("ben@orbeckle.example").leftJustified(50)};
    // Unlike the invitation, this text puts the contract and the enquiry's description on one
    // line. The line feed typed by the user becomes a full line break between the two sentences.
    const QStringList expected = QStringList{"SITE VISIT",
                                             "",
                                             "RE :Warehouse Refit " + QString::fromLatin1(descrip),
                                             "",
                                             "The visit is on Friday at 10.",
                                             "Please bring boots.",
                                             "",
                                             "Yours faithfully",
                                             ""} +
                                 signature + QStringList{"", "", "1 Quay Road", "Bristol", ""};
    EXPECT_EQ(linesOf(toAll.back().second, portal.base()), expected);

    // Said no to, nothing goes.
    user->click("Send Message to all Tenderers");
    // The question comes at each sending, also when the same message has just gone.
    user->expectMessage("Send Message to all Tenderers", "No");
    EXPECT_TRUE(sent().empty());
    user->click("Quit");

    user->click("E-Mail Hand Crafted Message to SLATERS");
    expectUploaded(*user);
    user->expectForm("EMail Tenderer");
    // The code is shown at its full width, and the question below repeats it with the blanks.
    EXPECT_EQ(user->value("E-Mail To:"), "SLATERS   ");
    user->type("Subject", "RE-ISSUED DRAWINGS");
    user->click("Send Message to Tenderer");
    user->expectMessage("Send Message to SLATERS   ", "Yes");
    messages = sent();
    // Opening the form for one tenderer uploads the job and the tender again, so the message is
    // the third request.
    ASSERT_EQ(messages.size(), 3U);
    const Fields toOne = messages[2].fields;
    EXPECT_EQ(Fields(toOne.begin(), toOne.end() - 1),
              subject("EMAIL TENDERER") + key() + supplier("SLATERS") + details() + signedBy());
    EXPECT_TRUE(toOne.back().second.startsWith("RE-ISSUED DRAWINGS\r\n\r\nRE :Warehouse Refit "));
    EXPECT_TRUE(tenderer("SLATERS").sentDt == Date(2026, 6, 10)) << "a message is no invitation";
}

TEST_F(PortalForms, TheStatusBringsBidsAndAReturnIntoTheRegisterWithoutLosingWhatWasRecordedMeanwhile)
{
    // Covers a bid with a price, a refusal without one, and a supplier who is not among the
    // enquiry's tenderers.
    portal.bids = {
        {.supplier = "ANYROOF", .status = 'S', .price = "12,345.50", .submitted = "20260612", .by = "Ann Roof"},
        {.supplier = "SLATERS", .status = 'S', .price = "9,870.00", .submitted = "20260613", .by = "Sam Slater"},
        {.supplier = "NOMAIL", .status = 'D', .submitted = "20260611", .by = "N. Mail"},
        {.supplier = "STRANGER", .status = 'S', .price = "1.00", .submitted = "20260601"}};
    // A winner's mark that the portal does not confirm: the reading has to clear it.
    test::change(db, *findTenderer(db, number(7), "NOMAIL"), [](Tenderer& row) { row.flag = true; });
    Driver user([this] { tenderEnquiries(pc.context); });
    // The button opens the portal form for the row highlighted here.
    GridSteps(user, "Tenderers").select("SLATERS");

    // Another desk records ANYROOF's return while the register shows the row as it was.
    test::Workstation other(pc, {.nameRef = "BEN"});
    // Written through a second workstation on the same database, after the register has loaded its
    // rows. Saving the register's older copy would wipe out both values.
    test::change(other.db(), *findTenderer(other.db(), number(7), "ANYROOF"), [](Tenderer& row) {
        row.retnCond = "O";
        row.comments = "Arrived by post too";
    });

    user.click("Zelvaport");
    user.expectForm("Zelvaport Features");
    user.click("Get Tender Status");
    EXPECT_EQ(user.expectMessage("Tender Status Updated"), "Done");
    EXPECT_EQ(acts(), QList<QByteArray>({FakePortal::statusPage}));
    // A status request has no subject and no supplier; the enquiry's key and the sender are
    // enough.
    EXPECT_EQ(portal.requests().back().fields, key() + signedBy());

    const Tenderer anyRoof = tenderer("ANYROOF");
    // The portal's columns are taken over, while the two set at the other desk, checked below,
    // stay. The reading therefore has to change single columns of the current row.
    EXPECT_EQ(anyRoof.bidPrice, Decimal::parse("12345.50"));
    EXPECT_EQ(anyRoof.retnDt, Date(2026, 6, 12));
    EXPECT_EQ(anyRoof.status, "S");
    EXPECT_EQ(anyRoof.tenderBy, "Ann Roof");
    EXPECT_EQ(anyRoof.retnCond, "O") << "recorded meanwhile, and kept";
    EXPECT_EQ(anyRoof.comments.str(), "Arrived by post too");
    EXPECT_EQ(tenderer("NOMAIL").status, "D");
    EXPECT_FALSE(tenderer("NOMAIL").flag) << "no winner declared";
    EXPECT_EQ(db[BVTTDETL].count(), 3U) << "a supplier who is no tenderer is passed over";

    user.click("Quit");
    user.expectForm("Tender Enquiries");
    GridSteps tenderers(user, "Tenderers");
    // The register shows the new values on return without being reopened. The rows stand in order
    // of code: ANYROOF, NOMAIL, SLATERS, with zero for the refusal.
    EXPECT_EQ(tenderers.column("Bid Price"), QStringList({"12,345.50", "0.00", "9,870.00"}));
    EXPECT_EQ(tenderers.column("Status"), QStringList({"S", "D", "S"}));
    EXPECT_EQ(tenderers.column("Tender By"), QStringList({"Ann Roof", "N. Mail", "Sam Slater"}));

    // A bid too wide for its column keeps the price stored, and the user is told.
    portal.bids[0].price = "99,999,999,999.99";
    // The row is chosen again so that the form opens for the tenderer whose bid has just been
    // changed.
    tenderers.select("ANYROOF");
    user.click("Zelvaport");
    user.click("Get Tender Status");
    // The warning comes before the closing box, and the rest of the status is still taken.
    user.expectMessage("The bid of ANYROOF is too large to be stored, so the price held before has been kept.");
    user.expectMessage("Tender Status Updated");
    EXPECT_EQ(tenderer("ANYROOF").bidPrice, Decimal::parse("12345.50"));
    user.click("Quit");
}

TEST_F(PortalForms, ABidFileIsSavedPrivatelyUnderItsLastNameAndOpenedOnlyWhenItCannotRun)
{
    // The path as the portal must be asked for it: the enquiry number is right-justified as in the
    // key, and each blank is written as %20.
    const QByteArray folder = "/zelva//ZelvaData/JOB1001/Tender%20Files/%20%20%20%20%20%20%20%20%207/";
    // The portal may give a name with a folder in front. The whole name goes into the request,
    // with the backslash as %5C, but the file is saved under the part after it.
    portal.serveBidFile("Bids\\SLATERS quote.pdf", "%PDF-1.4 the bid", folder + "Bids%5CSLATERS%20quote.pdf");
    auto user = open();
    user->click("Get Bid File for SLATERS");
    user->expectMessage("Bids\\SLATERS quote.pdf");
    const auto received = sent();
    // Two requests: the first asks what the file is called, the second fetches it.
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0].page, FakePortal::bidNamePage);
    EXPECT_EQ(received[0].fields, key() + supplier("SLATERS") + signedBy());

    const QString bids = pc.context.places.tempDir + "Bid Files/";
    const QString pdf = bids + "SLATERS quote.pdf";
    EXPECT_EQ(os::readFile(pdf), "%PDF-1.4 the bid");
    EXPECT_EQ(pc.desktop.opened, QStringList({pdf}));
    // For the user's eyes only: 0700 and 0600.
    EXPECT_EQ(QFileInfo(bids).permissions() & 0x0FFF, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    // The mask keeps the bits for user, group and others and drops Qt's separate owner bits.
    // Equality then shows that group and others have no rights at all.
    EXPECT_EQ(QFileInfo(pdf).permissions() & 0x0FFF, QFile::ReadUser | QFile::WriteUser);

    // A script is saved where the user is told, and never opened.
    portal.serveBidFile("quote.sh", "#!/bin/sh\nrm -rf ~\n", folder + "quote.sh");
    user->click("Get Bid File for SLATERS");
    // The name is still announced first; what changes for a script is the box that follows.
    user->expectMessage("quote.sh");
    EXPECT_EQ(user->expectMessage("The bid file has been saved as " + bids + "quote.sh but not opened"),
              "Bid File Saved");
    // The content arrives unchanged although the file is not opened.
    EXPECT_EQ(os::readFile(bids + "quote.sh"), "#!/bin/sh\nrm -rf ~\n");
    // The one document opened is still the PDF from the first part.
    EXPECT_EQ(pc.desktop.opened.size(), 1);

    // A name that climbs out of the tender's folder is never fetched.
    sent();
    portal.serveBidFile("../../quote.pdf", "x", folder + "..%2F..%2Fquote.pdf");
    user->click("Get Bid File for SLATERS");
    user->expectMessage("../../quote.pdf");
    user->expectMessage("The name of the bid file cannot be used here");
    // The file itself would have been a second entry. It is being served, so a request for it
    // would have succeeded and been recorded.
    EXPECT_EQ(acts(), QList<QByteArray>({FakePortal::bidNamePage}));

    // A link planted under the file's name is replaced, not written through.
    const QString elsewhere = pc.context.places.tempDir + "elsewhere.txt";
    os::replaceFile(elsewhere, "mine");
    // The earlier copy has to go first, because QFile::link does not replace a file that is
    // already there.
    QFile::remove(pdf);
    QFile::link(elsewhere, pdf);
    portal.serveBidFile("SLATERS quote.pdf", "%PDF-1.4 again", folder + "SLATERS%20quote.pdf");
    user->click("Get Bid File for SLATERS");
    user->expectMessage("SLATERS quote.pdf");
    // Had the bid been written through the link, its content would have landed in this file.
    EXPECT_EQ(os::readFile(elsewhere), "mine");
    EXPECT_FALSE(QFileInfo(pdf).isSymLink());
    EXPECT_EQ(os::readFile(pdf), "%PDF-1.4 again");
    user->click("Quit");
}

TEST_F(PortalForms, EachActThatCommitsTheFirmWaitsForTheSignatoryPassword)
{
    portal.bids = {{.supplier = "SLATERS", .status = 'S', .price = "9,870.00", .submitted = "20260613"}};
    // Gives the enquiry a comment, so that the cancellation at the end can be seen to go above it
    // and not in its place.
    test::change(db, enquiry, [](TenderEnquiry& row) { row.comments = "Priced twice before."; });
    auto user = open();
    struct Guarded {
        const char* button;
        QByteArray subject;
        // Whether the act is followed by a status reading, with its own request and closing box.
        bool thenStatus;
    };
    for (const Guarded& act :
         {Guarded{"Declare SLATERS Winner of Tender No.7/JOB/1001", "DECLARE WINNER", true},
          Guarded{"Close Tender", "CLOSE TENDER", true}, Guarded{"ReOpen Tender", "REOPEN TENDER", true},
          Guarded{"Reopen Tender for SLATERS", "REOPEN TENDERER", false}}) {
        SCOPED_TRACE(act.button);
        user->click(act.button);
        user->expectForm("Signatory Password");
        // Leaving the prompt must leave the form usable, as the same button is pressed again
        // straight after.
        user->press(Qt::Key_Escape);
        EXPECT_TRUE(sent().empty()) << "refused, nothing goes";
        user->click(act.button);
        givePassword(*user);
        if (act.thenStatus) {
            EXPECT_EQ(user->expectMessage("Tender Status Updated"), "Done");
        }
        const auto received = sent();
        // With a status reading there are two requests, the act and then the status page;
        // reopening one tenderer makes one.
        ASSERT_EQ(received.size(), act.thenStatus ? 2U : 1U);
        // The supplier goes along even with acts on the whole tender, such as closing it: it is
        // the tenderer the form was opened for.
        EXPECT_EQ(received[0].fields, subject(act.subject) + key() + supplier("SLATERS") + signedBy());
        if (act.thenStatus) {
            EXPECT_EQ(received[1].page, FakePortal::statusPage);
        }
    }
    EXPECT_TRUE(tenderer("SLATERS").flag) << "the portal's winner";

    user->click("Reset Password for SLATERS");
    // A new password for a tenderer needs a plain yes and no signatory. Its request has no enquiry
    // key either, just the supplier.
    EXPECT_EQ(user->expectMessage("Reset Password for SLATERS", "Yes"), "Are You Sure");
    EXPECT_EQ(sent().at(0).fields, subject("RESET PASSWORD") + supplier("SLATERS") + signedBy());

    // The tender goes up again before the password is asked, even when it is then refused.
    user->click("Take Tender Enquiry off Zelvaport");
    expectUploaded(*user);
    user->press(Qt::Key_Escape);
    // The two uploads have gone while the removal is absent, which is the whole effect of refusing
    // here.
    EXPECT_EQ(acts(), QList<QByteArray>({"ADD NEW PROJECT", "ADD NEW TENDER"}));
    user->click("Take Tender Enquiry off Zelvaport");
    expectUploaded(*user);
    givePassword(*user);
    auto received = sent();
    // The job, the tender and then the removal. The removal names no supplier, as it concerns the
    // enquiry as a whole.
    ASSERT_EQ(received.size(), 3U);
    EXPECT_EQ(received[2].fields, subject("REMOVE TENDER ENQUIRY") + key() + signedBy());

    user->click("Cancel Tender Enquiry");
    user->press(Qt::Key_Escape);
    // Refused at the prompt, the cancellation has not touched the stored row either.
    EXPECT_EQ(findEnquiry(db, number(7))->status, "L");
    user->click("Cancel Tender Enquiry");
    givePassword(*user);
    user->expectMessage("Tender Status Updated");
    received = sent();
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0].fields, subject("CANCEL TENDER") + key() + supplier("SLATERS") + signedBy());
    const TenderEnquiry cancelled = findEnquiry(db, number(7)).value();
    EXPECT_EQ(cancelled.status, "C");
    // The note goes above the earlier comments: who, at eight characters, then when, then the
    // login and machine that also go to the portal.
    EXPECT_EQ(cancelled.comments.str(), "** CANCELLED **\nBy : ANN     \nOn : 15/06/2026 at 09:00:00\n" +
                                            signedBy()[1].second + "\nPriced twice before.");
    user->click("Quit");
}

TEST_F(PortalForms, AUserWhoIsNoSignatoryCommitsTheFirmOnlyWithTheMasterSignatoryPassword)
{
    // A second desk on the same database, for a user who is not marked as a signatory.
    test::Workstation clerk(pc, {.nameRef = "CLERK"});
    // The master password is known by its digest, set here for the clerk's workstation alone.
    clerk.context.installation.masterSignatoryDigest = digestPassword("MASTERKEY", DigestCost::cheap);
    Driver user([&] { portalFeatures(clerk.context, enquiry, findTenderer(db, number(7), "SLATERS")); });
    for (const char* button : {"Declare SLATERS Winner of Tender No.7/JOB/1001", "Close Tender", "ReOpen Tender",
                               "Reopen Tender for SLATERS", "Cancel Tender Enquiry"}) {
        SCOPED_TRACE(button);
        user.click(button);
        // The clerk's own password is correct but not sufficient. The prompt stays open after the
        // message, so Escape is still needed to leave it.
        givePassword(user);
        user.expectMessage("You are not a signatory, so your own password cannot allow this");
        user.press(Qt::Key_Escape);
        EXPECT_TRUE(sent().empty());
    }
    // Cancelling was among the buttons tried, so the stored row has to be looked at as well as the
    // requests.
    EXPECT_EQ(findEnquiry(db, number(7))->status, "L");
    user.click("Take Tender Enquiry off Zelvaport");
    // Uploading commits nobody, so it goes for the clerk too, and the refusal comes after it.
    expectUploaded(user);
    givePassword(user);
    user.expectMessage("You are not a signatory");
    user.press(Qt::Key_Escape);
    EXPECT_EQ(acts(), QList<QByteArray>({"ADD NEW PROJECT", "ADD NEW TENDER"}));

    user.click("Reopen Tender for SLATERS");
    // The same button that was refused above now works, with no change to the clerk's own
    // standing.
    user.type("Password", "MASTERKEY");
    user.click("Ok");
    EXPECT_EQ(acts(), QList<QByteArray>{"REOPEN TENDERER"});
    user.click("Quit");
}

// The captions name the tenderer highlighted in the register; their keys come from the fixed words, and mean the same
// whichever tenderer the form was opened for.
TEST_F(PortalForms, EachButtonKeepsItsKeyFromTendererToTenderer)
{
    // Opens the form for one tenderer and lists its keys with the captions. The code is replaced
    // by a fixed word, so lists for different tenderers can be compared as they are.
    const auto keysFor = [&](const char* supplier) {
        auto user = open(supplier);
        QStringList keys;
        for (const QPushButton* button : user->window()->findChildren<QPushButton*>()) {
            // Hidden buttons are found as well and have to be passed over, as do those without a
            // key.
            if (!button->isVisible() || button->shortcut().isEmpty())
                continue;
            keys << button->shortcut().toString() + ' ' + QString(button->accessibleName()).replace(supplier, "<code>");
            // Looks for the key mark directly before the first two letters of the code, "&SL" for
            // SLATERS. Such a key would change with the tenderer.
            EXPECT_FALSE(button->text().contains(QString('&') + supplier[0] + QString(supplier).mid(1, 1)))
                << "a key marked in the code: " << button->text().toStdString();
        }
        user->click("Quit");
        // Sorted, so the comparison is about which key belongs to which button and not about the
        // order in which the buttons are found.
        keys.sort();
        return keys;
    };
    const QStringList anyRoof = keysFor("ANYROOF");
    // One key is named outright; without it two empty lists would compare equal and the test would
    // prove nothing.
    EXPECT_THAT(anyRoof, testing::Contains("Alt+W Declare <code> Winner of Tender No.7/JOB/1001"));
    EXPECT_EQ(keysFor("SLATERS"), anyRoof);
}

TEST_F(PortalForms, EditingTheCompanyTellsThePortalOnlyOfANewAddress)
{
    auto user = open();
    user->click("Edit Company Details for SLATERS");
    user->expectForm("EditSupplier");
    // The supplier is saved unchanged. Saving by itself must not send anything, only a different
    // address may.
    user->click("Save");
    user->expectForm("Zelvaport Features");
    EXPECT_TRUE(sent().empty()) << "the address is unchanged";

    user->click("Edit Company Details for SLATERS");
    // The user may part addresses with a semicolon and a blank; the portal is sent them with a
    // bare comma.
    user->type("E-Mail", "new@slaters.example; sales@slaters.example");
    user->click("Save");
    user->expectForm("Zelvaport Features");
    const auto received = sent();
    ASSERT_EQ(received.size(), 1U);
    // The old address goes along with the new ones, both filled out to 100 characters.
    const Fields addresses = {
        {"strWasEmail", QByteArray("bids@slaters.example").leftJustified(100)},
        {"strNewEmail", QByteArray("new@slaters.example,sales@slaters.example").leftJustified(100)}};
    EXPECT_EQ(received[0].fields, subject("CHANGE EMAILADDRESS") + supplier("SLATERS") + addresses + signedBy());
    user->click("Quit");

    // A tenderer whose supplier has gone since.
    add(db, BVTTDETL, {.tenqNo = number(7), .supplier = "GONE"});
    // The tenderer's row exists but no supplier row does, so the form opens normally and the
    // lookup fails only when the company is to be edited.
    user = open("GONE");
    user->click("Edit Company Details for GONE");
    EXPECT_EQ(user->expectMessage("Supplier Not Found"), "Problem");
    EXPECT_TRUE(sent().empty());
}

/// The portal failing in each way that it can: the act changes nothing that waits on it, and the user is told why.
TEST_F(PortalForms, APortalThatFailsIsReportedAndChangesNothingThatWaitsOnIt)
{
    // One way of failing and the words the user must be told. Where refused is set, the address is
    // changed and no answer from the fake portal is involved; otherwise the answer is what the
    // portal's pages give.
    struct Failing {
        const char* what;
        FakeWebServer::Answer answer;
        QString told;
        bool refused = false;
        const char* address = "http://127.0.0.1:1/zelva/";
    };
    const std::vector<Failing> failures = {
        {"an error status", {.status = 500, .body = "Internal Server Error"}, "answered with the status 500"},
        {"an empty answer", {.status = 200}, "sent an empty answer"},
        {"an answer cut off", {.body = ">>Data\r\nSLATERS   ", .cutAfter = 8}, "transfer closed"},
        {"no server", {}, "127.0.0.1", true},
        {"no address set",
         {},
         "The address of the Zelvaport server has not been set in the project details.",
         true,
         ""},
    };
    const QByteArray bidPath = "/zelva//ZelvaData/JOB1001/Tender%20Files/%20%20%20%20%20%20%20%20%207/quote.pdf";
    const QString bidFile = pc.context.places.tempDir + "Bid Files/quote.pdf";
    portal.bids = {{.supplier = "SLATERS", .status = 'S', .price = "9,870.00", .submitted = "20260613"}};
    for (const Failing& failing : failures) {
        SCOPED_TRACE(failing.what);
        // An unreachable or blank address goes into the parameter table before the form is opened.
        // The other cases leave the address alone and spoil the three pages.
        if (failing.refused) {
            setNotesByRef(db, parameter::portal, failing.address);
        } else {
            for (const QByteArray& page : {FakePortal::messagePage, FakePortal::statusPage, FakePortal::bidNamePage})
                portal.misbehave(page, failing.answer);
        }
        auto user = open();
        // Counted before the first click, so the check near the end covers all the acts of this
        // round.
        const auto asked = portal.requests().size();

        user->click("E-Mail Invitations to Tender");
        user->expectMessage("E-Mail Tender Invitations To Tenderers", "Yes");
        // The upload fails as well, but the list of those without an address does not depend on
        // the portal and is still shown.
        user->expectMessage("It was not possible to upload the following Tenderers");
        user->expectNotice(failing.told);
        // The date lies in the future, so a successful invitation would have replaced it with
        // today.
        EXPECT_EQ(tenderer("ANYROOF").sentDt, Date(2026, 7, 1)) << "nothing stamped";
        EXPECT_TRUE(tenderer("NOMAIL").sentDt.isEmpty());

        user->click("Get Tender Status");
        user->expectMessage(failing.told);
        // The bid of 9,870.00 is waiting at the portal in each round, so a zero price shows that
        // nothing of it was taken.
        EXPECT_TRUE(tenderer("SLATERS").bidPrice.isZero()) << "nothing written";

        user->click("Get Bid File for SLATERS");
        // Read while the box is still open, because the next step answers it and takes it away.
        EXPECT_FALSE(user->message().contains("ADMIN-42")) << "the identifier is never shown";
        user->expectMessage(failing.told);

        // The name comes, but the file fails: an earlier copy stays as it was.
        if (!failing.refused) {
            // The folder has to exist before the earlier copy can be put into it; in the first
            // round nothing has been downloaded that would have made it.
            os::makePrivateFolder(pc.context.places.tempDir + "Bid Files/");
            os::replaceFile(bidFile, "the earlier copy");
            // The name page works again and the file is on offer, but its path is then given the
            // failing answer. Setting that last makes the second request the one that fails.
            portal.behave(FakePortal::bidNamePage);
            portal.serveBidFile("quote.pdf", "", bidPath);
            portal.server.answer(bidPath, failing.answer);
            user->click("Get Bid File for SLATERS");
            user->expectMessage("quote.pdf");
            user->expectMessage(failing.told);
            // The old content is still whole, so the failed download cannot have emptied or half
            // overwritten it.
            EXPECT_EQ(os::readFile(bidFile), "the earlier copy");
            EXPECT_TRUE(pc.desktop.opened.isEmpty());
        }

        // A cancellation holds whatever the portal says.
        user->click("Cancel Tender Enquiry");
        givePassword(*user);
        // The portal fails twice here: the cancelling message is reported in the notice, and the
        // status reading after it in a box.
        user->expectNotice(failing.told);
        user->expectMessage(failing.told);
        EXPECT_EQ(findEnquiry(db, number(7))->status, "C");
        // With no address there is nowhere to send to, so the count has not moved since the form
        // was opened.
        if (*failing.address == '\0') {
            EXPECT_EQ(portal.requests().size(), asked) << "nothing is sent anywhere";
        }
        user->click("Quit");
        // Each round needs a live enquiry and a working address to start from, so both are put
        // back.
        test::change(db, enquiry, [](TenderEnquiry& row) { row.status = "L"; });
        setNotesByRef(db, parameter::portal, portal.base());
    }

    // A message the portal would not take stays in its form for another try.
    portal.misbehave(FakePortal::messagePage, {.status = 503});
    {
        auto user = open();
        user->click("E-Mail Hand Crafted Message to SLATERS");
        user->expectMessage("It was not possible to upload the following Tenderers");
        user->type("Subject", "Site visit");
        user->click("Send Message to Tenderer");
        user->expectMessage("Send Message to SLATERS", "Yes");
        // The failure appears in the notice, and the user is then returned to the form with the
        // subject still filled in.
        user->expectNotice("answered with the status 503");
        user->expectForm("EMail Tenderer");
        EXPECT_EQ(user->value("Subject"), "SITE VISIT");
        // The block ends with the message form still open, so the Driver is told to give it up
        // instead of quitting through the buttons.
        user->abandon();
    }

    // A slow portal is waited for with the notice up.
    for (const QByteArray& page : {FakePortal::messagePage, FakePortal::statusPage, FakePortal::bidNamePage})
        portal.behave(page);
    // The portal takes a second and a half to answer, long enough for the notice to be seen while
    // the request is under way.
    portal.slownessMs = 1500;
    auto user = open();
    user->click("Get Tender Status");
    user->expectNotice("Sending ");
    user->expectMessage("Tender Status Updated");
    // The bid that failed to arrive in the rounds above is taken now, so those failures left
    // nothing behind that blocks a later reading.
    EXPECT_EQ(tenderer("SLATERS").bidPrice, Decimal::parse("9870.00"));
    user->click("Quit");
}

} // namespace
} // namespace borvantis::tenders
