/*
 * Runs the portal rules without any form, against a fake portal that answers over HTTP and a fresh
 * test database. The fixture stores the portal's address and account, two tenderers and one live
 * enquiry, and then opens the link through which the tests call the rules. What goes out is read
 * back from the fake portal's list of acts, what is written from the tables, and what the user
 * would be told from the onlooker. The tests check order as much as content: consent before a
 * committing act, upload before removal, and the stored cancellation before the request.
 */
#include "common/passwords.h"
#include "support/tables/test_database.h"
#include "support/tenders/fake_portal.h"
#include "tables/parameters.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/portal_acts.h"
#include "tenders/rules/tenderers.h"

#include <gmock/gmock.h>

namespace borvantis::tenders::portal {
namespace {

using test::add;
using test::FakePortal;
using test::number;

/// Keeps what the user would have been shown.
struct Noted : Onlooker {
    // The work comes in as the step, so it has to be run here; an onlooker that only noted the
    // text would leave the act undone.
    void during(const QString& notice, const std::function<void()>& step) override
    {
        notices << notice;
        step();
    }
    // A refusal and a missing answer go into the same list, so a test that counts failures counts
    // both kinds together.
    void notTaken(const QString& why) override { failures << why; }
    void unanswered(const QString& why) override { failures << why; }
    void leftOut(const QStringList& codes) override { left << codes; }

    QStringList notices, failures, left;
};

/// The acts reached as the forms reach them, without a form: the portal on 127.0.0.1, real HTTP between.
struct PortalActs : ::testing::Test {
    // The address and the account must be in the parameter table before the link is made at the
    // end, because siteOf reads them from the database.
    PortalActs()
    {
        setNotesByRef(db, parameter::portal, portal.base());
        setCommentByRef(db, parameter::portal, "ADMIN-42");
        add(db, BVTSUPP, {.code = "SLATERS", .email = "bids@slaters.example"});
        add(db, BVTSUPP, {.code = "NOMAIL"});
        // Both suppliers tender for enquiry 7, but NOMAIL has no e-mail address, so an upload has
        // one tenderer to send and one to leave out.
        for (const char* supplier : {"NOMAIL", "SLATERS"})
            add(db, BVTTDETL, {.tenqNo = number(7), .supplier = supplier});
        enquiry = add(db, BVTTENQ, {.code = number(7), .type = onJob, .projectNo = number(58), .status = "L"});
        link.emplace(http, siteOf(db), noted);
    }

    // Writes the user's row and returns a matching User. The two are separate copies: a later
    // change to the row does not reach the User, which the consent test relies on.
    User withRow(const char* nameRef, bool signatory)
    {
        add(db, BVTUSER,
            {.nameRef = nameRef, .password = digestPassword("OWNWORD", DigestCost::cheap), .signatory = signatory});
        return {.nameRef = nameRef, .signatory = signatory};
    }
    /// What the signatory prompt gives at the user's desk for the entry.
    users::SignatoryConsent consent(const User& at, const QString& entry = "OWNWORD") const
    {
        // A clerk's own password also yields a consent here; it is the act that later refuses it
        // with a Failure. An entry that yields none would throw at value() instead.
        return users::checkSignatoryPassword(db, at.nameRef, master, entry).value();
    }
    Tenderer tenderer(const char* supplier) const { return findTenderer(db, number(7), supplier).value(); }

    test::TestDatabase db;
    FakePortal portal;
    net::CurlHttp http;
    Noted noted;
    std::optional<Link> link; ///< once the firm's account is set
    Stored<TenderEnquiry> enquiry;
    const QString master = digestPassword("MASTERKEY", DigestCost::cheap);
    // withRow writes to db while the members are being initialised, so db has to be declared above
    // the users. Both rows therefore exist before the constructor's body starts.
    const User director = withRow("DIR", true);
    const User clerk = withRow("CLERK", false);
};

TEST_F(PortalActs, ADecisionGoesOnlyWithTheConsentOfASignatoryAsHisRowIsNowOrTheMasterPassword)
{
    portal.bids = {{.supplier = "SLATERS", .status = 'S', .price = "9,870.00", .submitted = "20260613"}};
    struct Case {
        Decision decision;
        QList<QByteArray> acts;
    };
    // Three of the decisions are followed by a reading of the status page; reopening a single
    // tenderer sends its message and nothing more.
    const QByteArray status = FakePortal::statusPage;
    for (const Case& act : {Case{Decision::declareWinner, {"DECLARE WINNER", status}},
                            Case{Decision::closeTender, {"CLOSE TENDER", status}},
                            Case{Decision::reopenTender, {"REOPEN TENDER", status}},
                            Case{Decision::reopenTenderer, {"REOPEN TENDERER"}}}) {
        SCOPED_TRACE(act.acts.first().toStdString());
        const auto before = portal.acts().size();
        // The refused attempt comes first and the count is compared straight after it, so a
        // message sent before the check would show.
        EXPECT_THROW(decide(*link, db, clerk, consent(clerk), enquiry, "SLATERS", act.decision), Failure);
        EXPECT_EQ(portal.acts().size(), before) << "nothing goes for the clerk's own password";
        decide(*link, db, director, consent(director), enquiry, "SLATERS", act.decision);
        decide(*link, db, clerk, consent(clerk, "MASTERKEY"), enquiry, "SLATERS", act.decision);
        // The same acts are expected twice, once for the director and once for the clerk with the
        // master password. Closing gives CLOSE TENDER, status, CLOSE TENDER, status.
        EXPECT_EQ(portal.acts().mid(before), act.acts + act.acts);
    }
    EXPECT_TRUE(tenderer("SLATERS").flag) << "the portal's winner, read back through the rule";
    // The portal sends the price as text with a comma, "9,870.00", and it is stored as the number
    // 9870.00.
    EXPECT_EQ(tenderer("SLATERS").bidPrice, Decimal::parse("9870.00"));

    // A login that still says signatory counts for nothing once his row says otherwise.
    auto given = consent(director);
    // The consent above was given while the row still said signatory. Only the row changes now;
    // the director object goes on saying true, so a refusal must come from reading the row again.
    test::change(db, *db[BVTUSER].by(tags::BVTUSER1).find(Text<8>("DIR")),
                 [](UserRecord& row) { row.signatory = false; });
    const auto before = portal.acts().size();
    EXPECT_THROW(decide(*link, db, director, std::move(given), enquiry, "SLATERS", Decision::closeTender), Failure);
    EXPECT_EQ(portal.acts().size(), before);
}

TEST_F(PortalActs, TakingTheTenderOffUploadsItFirstAndRemovesItOnlyWithConsent)
{
    // An empty optional stands for a prompt that the user closed. takeOff receives a function and
    // not a ready consent, which lets it upload before it asks.
    const auto none = [] { return std::optional<users::SignatoryConsent>(); };
    takeOff(*link, db, director, none, enquiry);
    EXPECT_EQ(portal.acts(), QList<QByteArray>{"ADD NEW TENDER"}) << "uploaded even when the password is refused";
    // The code is reported at its full column width of ten, so NOMAIL carries four blanks.
    EXPECT_EQ(noted.left, QStringList{"NOMAIL    "});

    EXPECT_THROW(takeOff(
                     *link, db, clerk, [&] { return std::optional(consent(clerk)); }, enquiry),
                 Failure);
    // The clerk's own password is refused, yet the count has risen from one to two, because the
    // upload had gone before the consent was looked at.
    EXPECT_EQ(portal.acts().size(), 2);
    takeOff(
        *link, db, director, [&] { return std::optional(consent(director)); }, enquiry);
    // Skips the two uploads of the earlier attempts. With a valid consent the upload is repeated
    // and the removal follows it.
    EXPECT_EQ(portal.acts().mid(2), QList<QByteArray>({"ADD NEW TENDER", "REMOVE TENDER ENQUIRY"}));
}

TEST_F(PortalActs, ACancellationIsStoredBeforeThePortalIsAskedAndOnlyWithConsent)
{
    EXPECT_THROW(cancelTender(*link, db, clerk, consent(clerk), enquiry, "SLATERS", "15/06/2026 at 09:00:00"), Failure);
    // A refused consent leaves both sides alone: the row is still live and no request has gone.
    EXPECT_EQ(findEnquiry(db, number(7))->status, "L");
    EXPECT_TRUE(portal.acts().isEmpty());

    // Makes the message fail, so the checks below show that the stored cancellation does not
    // depend on the portal's answer.
    portal.misbehave(FakePortal::messagePage, {.status = 500});
    const Cancelled cancelled =
        cancelTender(*link, db, clerk, consent(clerk, "MASTERKEY"), enquiry, "SLATERS", "15/06/2026 at 09:00:00");
    EXPECT_EQ(cancelled.enquiry.value().status, "C");
    // The user's reference is written at eight characters, so CLERK is followed by three blanks.
    EXPECT_THAT(cancelled.enquiry->comments.str().toStdString(),
                testing::StartsWith("** CANCELLED **\nBy : CLERK   \nOn : 15/06/2026 at 09:00:00\n"));
    EXPECT_EQ(findEnquiry(db, number(7))->status, "C") << "whatever the portal said";
    EXPECT_THAT(noted.failures.join('|').toStdString(), testing::HasSubstr("status 500"));
    // The status is asked for even though the message before it failed.
    EXPECT_EQ(portal.acts(), QList<QByteArray>({"CANCEL TENDER", FakePortal::statusPage}));
}

TEST_F(PortalActs, OnlyAnInvitationThePortalTookMarksItsTenderersSentAndTheReminderGoesEitherWay)
{
    // Success at the HTTP level with nothing in the body still counts as a failure, so nobody may
    // be marked as sent.
    portal.misbehave(FakePortal::messagePage, {.status = 200});
    EXPECT_FALSE(invite(*link, db, enquiry, std::nullopt, Date(2026, 6, 15), QDateTime({2026, 6, 15}, {9, 0})));
    EXPECT_TRUE(tenderer("SLATERS").sentDt.isEmpty());
    EXPECT_EQ(noted.failures.size(), 3) << "the tender, the invitation and the reminder";

    portal.behave(FakePortal::messagePage);
    EXPECT_TRUE(invite(*link, db, enquiry, std::nullopt, Date(2026, 6, 15), QDateTime({2026, 6, 15}, {9, 0})));
    EXPECT_EQ(tenderer("SLATERS").sentDt, Date(2026, 6, 15));
    EXPECT_TRUE(tenderer("NOMAIL").sentDt.isEmpty()) << "never invited";
    // The first three entries are the acts that failed and the last three those that were taken. A
    // failed invitation does not hold back the reminder in either round. Without a named tenderer
    // the subjects are the plural ones.
    EXPECT_EQ(portal.acts(), QList<QByteArray>({"ADD NEW TENDER", "EMAIL TENDERERS", "REMIND TENDERERS",
                                                "ADD NEW TENDER", "EMAIL TENDERERS", "REMIND TENDERERS"}));
    // The upload may add notices of its own, so only the presence of these three is asked for.
    EXPECT_THAT(noted.notices,
                testing::IsSupersetOf({"Sending Messages...", "Sending Invitations", "Sending Reminders"}));
}

TEST_F(PortalActs, ABidComesFromTheWireThroughTheRuleAndOneTooWideKeepsTheStoredPrice)
{
    // A price already held makes it visible whether the wide bid overwrites it, clears it or
    // leaves it.
    test::change(db, *findTenderer(db, number(7), "SLATERS"), [](Tenderer& row) { row.bidPrice = 900; });
    portal.bids = {{.supplier = "SLATERS", .status = 'S', .price = "99,999,999,999.99", .submitted = "20260613"}};
    const StatusApplied applied = readStatus(*link, db, enquiry).value();
    EXPECT_EQ(applied.pricesTooWide, QStringList{"SLATERS"});
    EXPECT_EQ(tenderer("SLATERS").bidPrice, 900);
    // Only the price is held back; the return date of the same bid is still written.
    EXPECT_EQ(tenderer("SLATERS").retnDt, Date(2026, 6, 13));

    portal.misbehave(FakePortal::statusPage, {.status = 503});
    // No result comes back from a failed reading, and the reason reaches the onlooker.
    EXPECT_FALSE(readStatus(*link, db, enquiry));
    EXPECT_THAT(noted.failures.join('|').toStdString(), testing::HasSubstr("status 503"));
}

} // namespace
} // namespace borvantis::tenders::portal
