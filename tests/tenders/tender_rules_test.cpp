/*
 * Checks the rules behind tender enquiries and their tenderers by calling them directly on a test
 * database, without forms: numbering, saving, rights, deleting, archiving and the folders on disk.
 * Expected outcomes such as a taken number or a row that has gone come back in the return value,
 * while broken rules are thrown as Refusal or Failure. An edit is passed as the row first shown
 * together with its changed copy, so that the rule can tell what the user altered. Several tests
 * open a second Database on the same path, or one in each of two threads, to play another
 * workstation; the stored rows are what the two share.
 */
#include "common/companions.h"
#include "common/passwords.h"
#include "platform/os/paths.h"
#include "platform/store/errors.h"
#include "platform/store/transaction.h"
#include "support/tables/test_database.h"
#include "tables/users.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/enquiry_files.h"
#include "tenders/rules/removal.h"
#include "tenders/rules/tenderers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <gmock/gmock.h>

namespace borvantis::tenders {
namespace {

using test::add;
using test::number;
using testing::HasSubstr;

/// A complete enquiry, ready to add.
TenderEnquiry enquiryOn(int code, const char* type = onJob, int job = 1001)
{
    // The tender number is left unset, because addEnquiry works it out from the code, type and
    // project number.
    TenderEnquiry enquiry;
    enquiry.code = number(code);
    enquiry.type = type;
    enquiry.projectNo = number(job);
    enquiry.raisedBy = "ANN";
    enquiry.signatory = "DIR";
    enquiry.raisedDt = Date(2026, 6, 15);
    enquiry.descrip = "QUAY ROAD, BRISTOL";
    enquiry.costCode = "101";
    enquiry.status = pendingIssue;
    enquiry.reqDate = Date(2026, 6, 22);
    enquiry.reqTime = "12:00";
    enquiry.workscope = "Roof coverings";
    return enquiry;
}

// db is declared before director and clerk because their initialisers add user rows to it through
// withRow. ann gets no row here, so a test about her rights has to add one.
struct TenderRules : ::testing::Test {
    Stored<TenderEnquiry> added(int code)
    {
        // std::get throws if the number was already taken, so a test cannot run on with an enquiry
        // that was not stored.
        return std::get<Stored<TenderEnquiry>>(addEnquiry(db, enquiryOn(code), EnquiryAct::add, ann));
    }
    Stored<Tenderer> tenderer(const Stored<TenderEnquiry>& enquiry, const char* supplier)
    {
        // Goes straight into the table, so no supplier row is needed; addTenderer would insist on
        // one.
        return add(db, BVTTDETL, {.tenqNo = enquiry.code, .supplier = supplier, .contact = "Jo"});
    }
    // The archive tables do not exist until something has been archived, and a table that is not
    // there counts as 0 rows.
    std::size_t archivedRows(const char* table) const { return db.has(table) ? db[table].count() : 0; }

    /// What the signatory prompt gives for this entry at the user's desk.
    users::SignatoryConsent consent(const User& at, const QString& entry = "OWNWORD") const
    {
        // value() throws when the password does not match, so this helper suits entries that are
        // meant to be accepted. A wrong one is tried directly in the test of who may delete.
        return users::checkSignatoryPassword(db, at.nameRef, master, entry).value();
    }
    // Gives back a login that agrees with the stored row at this moment. Tests later change the
    // row alone, to show which of the two the rules go by.
    User withRow(const char* nameRef, bool signatory)
    {
        add(db, BVTUSER,
            {.nameRef = nameRef, .password = digestPassword("OWNWORD", DigestCost::cheap), .signatory = signatory});
        return {.nameRef = nameRef, .signatory = signatory};
    }
    /// A delete needs the signatory's consent, so the deletes of the older tests give his own password.
    bool deleted(const Stored<TenderEnquiry>& enquiry, const User& user)
    {
        // A consent is used up by the delete it is given to, so each call asks for a fresh one.
        return deleteEnquiry(db, enquiry, user, consent(user));
    }

    test::TestDatabase db;
    const User ann{.nameRef = "ANN"};
    const QString master = digestPassword("MASTERKEY", DigestCost::cheap);
    const User director = withRow("SIGNER", true);
    const User clerk = withRow("CLERK", false);
};

TEST_F(TenderRules, ProposesOneAboveTheHighestLiveOrArchivedNumberPassingOverCodesWithLetters)
{
    // Numbers are stored right-justified in ten characters, so the first one is nine spaces and a
    // 1.
    EXPECT_EQ(proposeEnquiryNo(db), Text<10>("         1"));
    added(5);
    add(db, BVTTENQ, {.code = Text<10>::rightJustified("12A")}); // an old code, which sorts above the numbers
    // In ten characters 12A starts after seven spaces and 5 after nine, so 12A is last in the
    // index. Adding one to the last row would not do; the search has to pass over it and find 5.
    EXPECT_EQ(proposeEnquiryNo(db), number(6));

    // The highest archived: its appendix and documents stay under its number, so it is never given again.
    const auto seven = added(7);
    ASSERT_TRUE(archiveEnquiry(db, seven));
    // The highest live number is still 5, so the 8 can come only from the archived 7.
    EXPECT_EQ(proposeEnquiryNo(db), number(8));
    // A deleted one's may be.
    const auto eight = added(8);
    ASSERT_TRUE(deleted(eight, director));
    EXPECT_EQ(proposeEnquiryNo(db), number(8));
}

TEST_F(TenderRules, AddingRefusesANumberInUseLiveOrArchivedAndOneWithLetters)
{
    const auto first = added(1);
    ASSERT_TRUE(archiveEnquiry(db, first));
    added(2);

    // 1 is taken in the archive and 2 among the live enquiries. Both clashes offer 3, one above
    // the highest of either, not one above the number asked for.
    for (int taken : {1, 2}) {
        const auto clash = addEnquiry(db, enquiryOn(taken), EnquiryAct::add, ann);
        // get_if gives null when the enquiry was stored after all, which the assertion catches
        // before said is used.
        const auto* said = std::get_if<orders::NumberTaken>(&clash);
        ASSERT_NE(said, nullptr) << taken;
        EXPECT_THAT(said->text.toStdString(),
                    HasSubstr("The Current Tender Enquiry No. [         " + std::to_string(taken) + "] now exists"));
        EXPECT_EQ(said->next, number(3));
    }
    EXPECT_EQ(db[BVTTENQ].count(), 1U);

    TenderEnquiry lettered = enquiryOn(3);
    lettered.code = "3B";
    // Letters in a number are thrown as a Refusal, unlike a taken number, which is returned with
    // the next one to try.
    EXPECT_THROW(addEnquiry(db, lettered, EnquiryAct::add, ann), Refusal);

    TenderEnquiry typed = enquiryOn(3, onJob, 812);
    // Typed without padding. The stored code is justified to ten characters, while the tender
    // number uses the bare digits. With a blank project number, as in the last check, the third
    // part is left off.
    typed.code = "57";
    const auto stored = std::get<Stored<TenderEnquiry>>(addEnquiry(db, typed, EnquiryAct::add, ann));
    EXPECT_EQ(stored.code, number(57));
    EXPECT_EQ(stored.tenderNo, "57/JOB/812");
    EXPECT_EQ(tenderNoOf(number(1), onEnquiry, {}), "1/ENQ");
}

TEST_F(TenderRules, TwoWorkstationsSavingTheSameProposedNumberGetOneEachInTurn)
{
    Database other = test::openDatabase(db.path());
    // A proposal reserves nothing, so both desks are offered 1. The clash comes to light when the
    // second one saves.
    TenderEnquiry mine = newEnquiry(db, {.nameRef = "ANN"}, Date(2026, 6, 15));
    TenderEnquiry theirs = newEnquiry(other, {.nameRef = "BEN"}, Date(2026, 6, 15));
    ASSERT_EQ(mine.code, theirs.code);
    // Fills in particulars for a complete enquiry but leaves each code as proposed, since the
    // codes are what is being tried.
    for (TenderEnquiry* enquiry : {&mine, &theirs}) {
        const TenderEnquiry complete = enquiryOn(1);
        enquiry->projectNo = complete.projectNo;
        enquiry->descrip = complete.descrip;
        enquiry->costCode = complete.costCode;
        enquiry->signatory = complete.signatory;
    }
    ASSERT_TRUE(std::holds_alternative<Stored<TenderEnquiry>>(addEnquiry(db, mine, EnquiryAct::add, ann)));
    const auto clash = addEnquiry(other, theirs, EnquiryAct::add, {.nameRef = "BEN"});
    ASSERT_TRUE(std::holds_alternative<orders::NumberTaken>(clash));
    // The refusal carries the next free number, so the second desk can save again without asking
    // for a new proposal.
    theirs.code = std::get<orders::NumberTaken>(clash).next;
    ASSERT_TRUE(
        std::holds_alternative<Stored<TenderEnquiry>>(addEnquiry(other, theirs, EnquiryAct::add, {.nameRef = "BEN"})));
    EXPECT_EQ(db[BVTTENQ].by(tags::BVTTENQ1).under(number(1)).count(), 1U);
    EXPECT_EQ(db[BVTTENQ].by(tags::BVTTENQ1).under(number(2)).count(), 1U);
}

TEST_F(TenderRules, TwoWorkstationsSavingOneNumberAtTheSameMomentGetItOnce)
{
    // Both threads wait until each has its database open, so that the two saves overlap as closely
    // as possible.
    std::atomic<int> waiting = 2;
    std::array<bool, 2> stored{};
    std::vector<std::thread> desks;
    for (std::size_t desk = 0; desk < stored.size(); ++desk)
        desks.emplace_back([&, desk] {
            Database own = test::openDatabase(db.path());
            --waiting;
            while (waiting > 0)
                std::this_thread::yield();
            // The loser must get NumberTaken as a return value; an exception leaving the thread
            // would end the whole program.
            stored.at(desk) =
                std::holds_alternative<Stored<TenderEnquiry>>(addEnquiry(own, enquiryOn(1), EnquiryAct::add, ann));
        });
    for (std::thread& desk : desks)
        desk.join();
    EXPECT_NE(stored[0], stored[1]) << "one saves, the other is told";
    EXPECT_EQ(db[BVTTENQ].count(), 1U);
}

TEST_F(TenderRules, AnEditWritesOnlyTheParticularsItChangedAndNotAnEnquiryThatHasGone)
{
    const auto shown = added(4);
    test::change(db, shown, [](TenderEnquiry& row) { row.status = "I"; }); // at another desk
    // Starts from the row as it was before the other desk set the status, so this copy still holds
    // the old status.
    TenderEnquiry edited = shown;
    edited.descrip = "QUAY ROAD, BRISTOL - PHASE 2";
    edited.code = number(99); // an edit never renumbers, whatever it is handed
    edited.projectNo = number(5);
    // Status is the same in both halves of the pair, so it is not written and the other desk's "I"
    // stands. The description differs and is written. Code and project number differ as well, but
    // an edit does not carry them over.
    const auto saved = saveEnquiry(db, {shown, edited}, ann);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, "I");
    EXPECT_EQ(saved->descrip, "QUAY ROAD, BRISTOL - PHASE 2");
    EXPECT_EQ(saved->code, number(4));
    EXPECT_EQ(saved->projectNo, number(1001));

    edited.descrip = {};
    EXPECT_THROW(saveEnquiry(db, {shown, edited}, ann), Refusal);
    test::erase(db, *saved);
    // The description has to be valid again, or the call could be refused for the blank one before
    // it finds that the enquiry has gone.
    edited.descrip = "ANY";
    EXPECT_FALSE(saveEnquiry(db, {shown, edited}, ann));
    EXPECT_EQ(enquiryGoneText(number(4)), "The Tender Enquiry No. [         4] seems to have been deleted");
}

TEST_F(TenderRules, OnlyASignatoryOrABuyerNamesAnotherUserAsTheRaiserAsTheirRightsAreNow)
{
    add(db, BVTUSER, {.nameRef = "ANN"});
    // Hides the fixture's director within this test. The row is kept so that its right can be
    // taken away further down.
    const auto director = add(db, BVTUSER, {.nameRef = "DIR", .signatory = true});
    TenderEnquiry forBen = enquiryOn(1);
    forBen.raisedBy = "BEN";
    EXPECT_THROW(addEnquiry(db, forBen, EnquiryAct::add, ann), Refusal);
    const User dir{.nameRef = "DIR", .signatory = true};
    const auto stored = std::get<Stored<TenderEnquiry>>(addEnquiry(db, forBen, EnquiryAct::add, dir));

    TenderEnquiry edited = stored;
    edited.raisedBy = "ANN";
    test::change(db, director, [](UserRecord& row) { row.signatory = false; }); // since the login
    // The login in dir still says signatory, but the row no longer does, and the save goes by the
    // row.
    EXPECT_THROW(saveEnquiry(db, {stored, edited}, dir), Refusal);
    // Naming oneself needs no right, so the same user can still make this change.
    edited.raisedBy = "DIR";
    const auto own = saveEnquiry(db, {stored, edited}, dir);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->raisedBy, "DIR") << "in one's own name";
    TenderEnquiry described = *own;
    described.descrip = "ANY";
    // The raiser is DIR in both halves of the pair, so ann, who has no right to name others, may
    // still change the description.
    EXPECT_TRUE(saveEnquiry(db, {*own, described}, ann)) << "a raiser left as it was needs no right";
}

TEST_F(TenderRules, AContractsEnquiriesAreThoseOnItsJobForItsCostCode)
{
    added(1);
    // Each of the enquiries 2, 3 and 4 misses on one point: the cost code, the type or the job.
    // Only 1 and 5 match on all three.
    TenderEnquiry otherTrade = enquiryOn(2);
    otherTrade.costCode = "200";
    addEnquiry(db, otherTrade, EnquiryAct::add, ann);
    addEnquiry(db, enquiryOn(3, onEnquiry, 1001), EnquiryAct::add, ann);
    addEnquiry(db, enquiryOn(4, onJob, 1002), EnquiryAct::add, ann);
    added(5);
    QStringList codes;
    for (const TenderEnquiry& enquiry : enquiriesFor(db, number(1001), "101"))
        codes << enquiry.tenderNo.str();
    EXPECT_EQ(codes, QStringList({"1/JOB/1001", "5/JOB/1001"}));
    EXPECT_TRUE(enquiriesFor(db, number(1003), "101").empty());
}

TEST_F(TenderRules, TheCompanionChecksOnlyWhatTheRegisterHolds)
{
    test::Companions companions(db);
    companions.withUsualJobs();
    // Runs the checks and gives the text of the first refusal, or an empty text when none refuses.
    const auto refusal = [&](TenderEnquiry enquiry) {
        const auto refused = firstRefusal(companionChecks(JobRegister(db), enquiry));
        return refused ? refused->text() : QString();
    };
    EXPECT_EQ(refusal(enquiryOn(1, onJob, 1001)), "");
    EXPECT_EQ(refusal(enquiryOn(1, onJob, 1002)), "") << "an unconfirmed job may be typed by hand";
    // 482 is known as an enquiry but not as a job, and 1001 the other way round, so each type has
    // to be looked up in its own table.
    EXPECT_EQ(refusal(enquiryOn(1, onJob, 482)), "The Specified Job Does not exist");
    EXPECT_EQ(refusal(enquiryOn(1, onEnquiry, 482)), "");
    EXPECT_EQ(refusal(enquiryOn(1, onEnquiry, 1001)), "The Specified Enquiry Does not exist");

    // With a table dropped, its check has nothing to go by and lets any number through; the other
    // check is not affected.
    companions.quennick.drop(QRVENQ.name());
    EXPECT_EQ(refusal(enquiryOn(1, onEnquiry, 1001)), "") << "no table of enquiries to say so";
    companions.quennick.drop(QRVJOBS.name());
    EXPECT_EQ(refusal(enquiryOn(1, onJob, 9999)), "") << "without the job table, any number goes";
}

TEST_F(TenderRules, ATenderersChangeWritesOnlyItsColumnSoAnotherWorkstationsReturnStands)
{
    const auto enquiry = added(1);
    const auto shown = tenderer(enquiry, "ACME");
    Database other = test::openDatabase(db.path());
    // The other desk enters a return after shown was read, so shown and edited both hold the old,
    // empty date and price.
    test::change(other, shown, [](Tenderer& row) {
        row.retnDt = Date(2026, 6, 20);
        row.bidPrice = Decimal(125000);
    });
    Tenderer edited = shown;
    edited.status = "S";
    // Those old values are equal in both halves of the pair and are therefore left alone. The row
    // handed back has the new status as well as the other desk's date and price.
    const auto saved = changeTenderer(db, {shown, edited});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, "S");
    EXPECT_EQ(saved->retnDt, Date(2026, 6, 20));
    EXPECT_EQ(Decimal(saved->bidPrice), Decimal(125000));

    ASSERT_TRUE(deleteTenderer(other, *saved));
    // Once the row has been deleted, both a change and a second delete report that nothing was
    // found instead of throwing.
    EXPECT_FALSE(changeTenderer(db, {shown, edited}));
    EXPECT_FALSE(deleteTenderer(db, shown));
}

TEST_F(TenderRules, AChangeThatItsColumnsCannotHoldIsRefusedAtThatColumnWhoeverMakesIt)
{
    const auto shown = tenderer(added(1), "ACME");
    // refusedAt names the column expected to refuse; left empty, it means that the change must be
    // accepted.
    struct Case {
        const char* score;
        const char* bid;
        MemberName refusedAt;
    };
    // 999.49 rounds to 999 and fits, while 999.5 would round to 1000, one digit too many. The
    // price is tried in the same way, with eight digits before the point and then nine. The
    // accepted case must come first, because the later ones check that its 999 is still stored.
    for (const Case& test : {Case{"999.49", "-99999999.99", {}}, Case{"999.5", "1", &Tenderer::score},
                             Case{"1", "-999999999.99", &Tenderer::bidPrice}}) {
        SCOPED_TRACE(std::string(test.score) + " " + test.bid);
        // Read again for each case, since the first one changes the row.
        Tenderer edited = db.reread(shown).value();
        edited.score = Decimal::parse(test.score).value();
        edited.bidPrice = Decimal::parse(test.bid).value();
        try {
            changeTenderer(db, {db.reread(shown).value(), edited});
            // Reached only when nothing was thrown, so it fails if this case should have been
            // refused.
            EXPECT_FALSE(test.refusedAt);
            EXPECT_EQ(db.reread(shown)->score, 999);
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.member, test.refusedAt);
            EXPECT_EQ(db.reread(shown)->score, 999) << "nothing written";
        }
    }
}

TEST_F(TenderRules, ATendererIsAddedOncePerEnquiryWithTheSuppliersContact)
{
    const auto enquiry = added(1);
    add(db, BVTSUPP, {.code = "ACME", .contact = "Jo Bloggs", .tfNo = "0117 496 0000"});
    // Contact and telephone number are copied from the supplier's row into the tenderer's, and the
    // status starts blank.
    const auto first = addTenderer(db, enquiry.code, "ACME");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->contact, "Jo Bloggs");
    EXPECT_EQ(first->contactNo, "0117 496 0000");
    EXPECT_TRUE(first->status.isBlank());
    // A tenderer already there, an unknown supplier, an unknown enquiry and a blank number all
    // give an empty result, and none of them adds a row.
    EXPECT_FALSE(addTenderer(db, enquiry.code, "ACME"));
    EXPECT_FALSE(addTenderer(db, enquiry.code, "NOBODY"));
    EXPECT_FALSE(addTenderer(db, number(9), "ACME"));
    EXPECT_FALSE(addTenderer(db, {}, "ACME")) << "nothing under a blank key";
    EXPECT_EQ(tenderersOf(db, enquiry.code).count(), 1U);
}

TEST_F(TenderRules, TheRegisterOffersPreferredTenderersOfTheTradeAndAContractEveryLinkedSupplier)
{
    // A supplier can belong to a trade in two ways: through a link row, or through the default
    // cost code on its own record. The cases combine the two with the preferred mark.
    struct Case {
        const char* code;
        bool linked;
        const char* defaultCode;
        bool preferred;
    };
    for (const Case& supplier : {Case{"LINKPREF", true, "200", true}, Case{"LINKONLY", true, "200", false},
                                 Case{"OWNPREF", false, "101", true}, Case{"OWNONLY", false, "101", false},
                                 Case{"OTHER", false, "200", true}}) {
        add(db, BVTSUPP, {.code = supplier.code, .costCode = supplier.defaultCode, .prefTend = supplier.preferred});
        if (supplier.linked)
            add(db, BVTSTRA, {.trade = "101", .supplier = supplier.code});
    }
    const auto codes = [&](Candidates rule) {
        QStringList found;
        for (const Supplier& supplier : candidatesFor(db, "101", rule))
            found << supplier.code.str();
        return found;
    };
    // Preferred suppliers count whether they are linked or have 101 as their own code. OTHER is
    // preferred but belongs to neither group.
    EXPECT_EQ(codes(Candidates::preferredOfTrade), QStringList({"LINKPREF", "OWNPREF"}));
    // Here the link alone decides: LINKONLY is in without being preferred, and OWNPREF is out
    // although its own code is 101. The result is in order of code, not in the order added.
    EXPECT_EQ(codes(Candidates::linkedToTrade), QStringList({"LINKONLY", "LINKPREF"}));
}

TEST_F(TenderRules, GridEntriesAndDueDates)
{
    // Blank is a valid status and a valid condition, so an entry can be cleared. The two lists
    // differ: S is a status but no return condition.
    for (const char* status : {"", "P", "O", "L", "R", "S", "D", "A"})
        EXPECT_TRUE(isTendererStatus(Text<1>(status))) << status;
    EXPECT_FALSE(isTendererStatus(Text<1>("X")));
    for (const char* condition : {"", "O", "I", "D"})
        EXPECT_TRUE(isReturnCondition(Text<1>(condition))) << condition;
    EXPECT_FALSE(isReturnCondition(Text<1>("S")));

    const TenderEnquiry enquiry = enquiryOn(1);
    // A tenderer without a date of his own is due on the enquiry's, 22 June; one with his own, 1
    // July, keeps it.
    EXPECT_EQ(dueDate(Tenderer{}, enquiry), enquiry.reqDate);
    EXPECT_EQ(dueDate(Tenderer{.reqdDt = Date(2026, 7, 1)}, enquiry), Date(2026, 7, 1));
}

TEST_F(TenderRules, ADeleteIsRefusedWhileTenderersOrContractsHangOnTheEnquiryAndTakesItsAppendixAndSchedule)
{
    const auto enquiry = added(3);
    const auto acme = tenderer(enquiry, "ACME");
    try {
        deleted(enquiry, director);
        ADD_FAILURE() << "deleted with a tenderer";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "Tenderers exist, unable to delete Tender Enquiry");
        EXPECT_EQ(refusal.title, "Tenderers Exist");
    }
    // The tenderer has to go first, or its refusal would hide the one for the contract.
    test::erase(db, acme);
    const auto link = add(db, BVTTECO, {.contract = number(60), .tenqNo = enquiry.code});
    try {
        deleted(enquiry, director);
        ADD_FAILURE() << "deleted with a contract";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.title, "Orders Exist");
    }
    test::erase(db, link);

    for (const char* item : {"1", "2"})
        add(db, BVTTAPPX, {.tenqNo = enquiry.code, .itemNo = item});
    // A row of another enquiry, to show that the delete is confined to its own number.
    add(db, BVTTAPPX, {.tenqNo = number(4), .itemNo = "1"});
    const QString folder = madeAttachmentsFolder(db.path(), enquiry.code).value();
    // Two files in one folder: the schedule goes with the enquiry, but a letter to a supplier
    // stays, and so does the folder.
    for (const QString& name : {QString(scheduleName), QString("ACME EnquiryLetter.doc")})
        ASSERT_TRUE(os::createFile(folder + name, "x"));

    EXPECT_TRUE(deleted(enquiry, director));
    EXPECT_FALSE(findEnquiry(db, enquiry.code));
    EXPECT_EQ(db[BVTTAPPX].count(), 1U) << "only another enquiry's appendix is left";
    EXPECT_FALSE(QFile::exists(folder + scheduleName));
    EXPECT_TRUE(QFile::exists(folder + "ACME EnquiryLetter.doc"));
    // A second delete returns false and does not throw, although the consent given with it is
    // valid.
    EXPECT_FALSE(deleted(enquiry, director)) << "gone already";
}

TEST_F(TenderRules, OnlyASignatoryAsHisRowIsNowOrTheMasterPasswordDeletesAnEnquiry)
{
    const auto enquiry = added(3);
    add(db, BVTTAPPX, {.tenqNo = enquiry.code, .itemNo = "1"});
    // True only when the delete fails with the signatory message and both the enquiry and its
    // appendix row are still there, so a refusal that had already removed something would show.
    // The consent is taken by value because deleteEnquiry consumes it.
    const auto refused = [&](const User& user, users::SignatoryConsent given) {
        try {
            deleteEnquiry(db, enquiry, user, std::move(given));
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.text(), users::signatoriesOnly);
            return findEnquiry(db, enquiry.code) && db[BVTTAPPX].count() == 1;
        }
        return false;
    };
    EXPECT_FALSE(users::checkSignatoryPassword(db, clerk.nameRef, master, "WRONG"));
    // A correct password gives a consent even to a user who is no signatory; it is the delete
    // itself that turns him away.
    EXPECT_TRUE(refused(clerk, consent(clerk))) << "his own password, and no signatory";
    // A login that still says signatory counts for nothing once his row says otherwise.
    const User stale{.nameRef = "SIGNER", .signatory = true};
    // Taken while the row still says signatory and used after it has changed, so the delete must
    // read the row again.
    auto given = consent(stale);
    test::change(db, *db[BVTUSER].by(tags::BVTUSER1).find(Text<8>("SIGNER")),
                 [](UserRecord& row) { row.signatory = false; });
    EXPECT_TRUE(refused(stale, std::move(given)));
    // BOSS is a signatory, but his consent is bound to him and does not serve a delete by CLERK.
    EXPECT_TRUE(refused(clerk, consent(withRow("BOSS", true)))) << "given at another desk";

    // The master password lets a clerk delete as well, and is accepted here in lower case.
    EXPECT_TRUE(deleteEnquiry(db, enquiry, clerk, consent(clerk, "masterkey")));
    EXPECT_FALSE(findEnquiry(db, enquiry.code));

    // The master password typed for one delete allows no second.
    const auto four = added(4), five = added(5);
    auto typed = consent(clerk, "MASTERKEY");
    EXPECT_TRUE(deleteEnquiry(db, four, clerk, std::move(typed)));
    // NOLINTNEXTLINE(bugprone-use-after-move): handing on the spent consent is what is tried
    EXPECT_THROW(deleteEnquiry(db, five, clerk, std::move(typed)), Failure);
    EXPECT_TRUE(findEnquiry(db, five.code));
}

TEST_F(TenderRules, ALinkInPlaceOfTheEnquirysFolderIsNeverDeletedOrWrittenThrough)
{
    const QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + '/';
    const QString attachments = db.path() + "/Attachments";
    // Puts a schedule where each link will lead: the outer folder for enquiry 4, and its subfolder
    // 5 for enquiry 5 once the whole attachments folder is a link.
    for (const QString& folder : {outside, outside + "5/"})
        ASSERT_TRUE(QDir().mkpath(folder) && os::createFile(folder + scheduleName, "theirs"));
    // The enquiry's own folder is a link; then the attachments folder itself.
    ASSERT_TRUE(QDir().mkpath(attachments) && QFile::link(elsewhere.path(), attachments + "/4"));
    const auto four = added(4);
    EXPECT_FALSE(attachmentsFolder(db.path(), four.code));
    EXPECT_FALSE(madeAttachmentsFolder(db.path(), four.code));
    EXPECT_FALSE(documentFolder(db, four, Date(2026, 6, 15))) << "no letter goes there";
    EXPECT_TRUE(ownLetterFile(db.path(), four.code, "ACME").isEmpty());
    // The enquiry itself is still deleted; what must stay is the schedule on the far side of the
    // link.
    EXPECT_TRUE(deleted(four, director));
    EXPECT_EQ(os::readFile(outside + scheduleName), "theirs");

    // Clears away the real folder with the first link in it, then puts a link in its place. The
    // path to folder 5 now leads outside although 5 itself is an ordinary folder, so the parent
    // has to be checked too.
    ASSERT_TRUE(QDir(attachments).removeRecursively() && QFile::link(elsewhere.path(), attachments));
    const auto five = added(5);
    EXPECT_FALSE(madeAttachmentsFolder(db.path(), five.code));
    EXPECT_TRUE(deleted(five, director));
    EXPECT_EQ(os::readFile(outside + "5/" + scheduleName), "theirs");
}

TEST_F(TenderRules, ArchivingMovesTheEnquiryAndItsTenderersWholeAndLeavesItsAppendix)
{
    const auto enquiry = added(1);
    for (const char* supplier : {"ACME", "BOLT", "CORD"})
        tenderer(enquiry, supplier);
    add(db, BVTTAPPX, {.tenqNo = enquiry.code, .itemNo = "1"});
    // A second enquiry with the same supplier shows that tenderers are moved by enquiry number and
    // not by supplier.
    const auto other = added(2);
    tenderer(other, "ACME");

    ASSERT_TRUE(archiveEnquiry(db, enquiry));
    EXPECT_EQ(archivedRows(archivedEnquiries), 1U);
    EXPECT_EQ(archivedRows(archivedTenderers), 3U);
    EXPECT_FALSE(findEnquiry(db, enquiry.code));
    EXPECT_TRUE(tenderersOf(db, enquiry.code).isEmpty());
    EXPECT_EQ(tenderersOf(db, other.code).count(), 1U);
    EXPECT_EQ(db[BVTTAPPX].count(), 1U);

    // The archive is opened by its table name, so its columns are read by name as text.
    const auto archived = db[archivedEnquiries].first().value();
    EXPECT_EQ(archived.text("CODE"), number(1).str());
    EXPECT_EQ(archived.text("WORKSCOPE"), "Roof coverings") << "memos go with it";
    // Free tables, outside the container, with no tags.
    const auto listed = db.tableNames();
    EXPECT_EQ(std::ranges::count(listed, std::string(archivedEnquiries)), 0);
    EXPECT_TRUE(db.structureOf(archivedTenderers).tags.empty());
    EXPECT_FALSE(archiveEnquiry(db, enquiry)) << "gone already";
}

TEST_F(TenderRules, AnArchiveThatCannotBeOpenedOrIsHeldElsewhereChangesNothing)
{
    const auto enquiry = added(1);
    tenderer(enquiry, "ACME");
    // The archive for tenderers cannot be opened. The enquiry must then stay where it is and no
    // archived copy be left, so the move is all or nothing.
    ASSERT_TRUE(os::createFile(db.path() + "/ARCTDETL.DBF", "not a table"));
    EXPECT_THROW(archiveEnquiry(db, enquiry), Failure);
    EXPECT_TRUE(findEnquiry(db, enquiry.code));
    EXPECT_EQ(tenderersOf(db, enquiry.code).count(), 1U);
    EXPECT_EQ(archivedRows(archivedEnquiries), 0U);
    // With the bad file out of the way, the archives can be made in the next step.
    QFile::remove(db.path() + "/ARCTDETL.DBF");

    // Another workstation in the middle of archiving: this one waits a little, then is told.
    Database other = test::openDatabase(db.path());
    // Makes both archive tables, so that there is something to lock. Enquiry 2 has no tenderers,
    // which is why the last count is 1.
    ASSERT_TRUE(archiveEnquiry(other, added(2)));
    {
        // Holds both archives until the end of the block, so the attempt inside it has to give up,
        // and the one after it goes through.
        Transaction archiving(other, archivedEnquiries, archivedTenderers);
        try {
            archiveEnquiry(db, enquiry);
            ADD_FAILURE() << "archived past another workstation's lock";
        } catch (const Failure& failure) {
            EXPECT_THAT(failure.text().toStdString(), HasSubstr("in use at another workstation"));
        }
    }
    EXPECT_TRUE(findEnquiry(db, enquiry.code));
    EXPECT_TRUE(archiveEnquiry(db, enquiry)) << "once the other has finished";
    EXPECT_EQ(archivedRows(archivedTenderers), 1U);
}

TEST_F(TenderRules, TwoWorkstationsArchivingTheFirstEnquiriesAtOnceMakeTheArchiveOnceAndBothArchive)
{
    // No archive exists yet, so both threads need it made at the same moment. One has to make it
    // and the other has to go on with the one it finds.
    const std::array enquiries{added(1), added(2)};
    for (const auto& enquiry : enquiries)
        tenderer(enquiry, "ACME");
    std::atomic<int> waiting = 2;
    std::array<std::string, 2> outcome;
    std::vector<std::thread> desks;
    for (std::size_t desk = 0; desk < enquiries.size(); ++desk)
        desks.emplace_back([&, desk] {
            Database own = test::openDatabase(db.path());
            --waiting;
            while (waiting > 0)
                std::this_thread::yield();
            // Caught inside the thread, since an exception must not leave it. Keeping the text as
            // the outcome lets a failed comparison say what went wrong.
            try {
                outcome.at(desk) = archiveEnquiry(own, enquiries.at(desk)) ? "archived" : "gone";
            } catch (const Failure& failure) {
                outcome.at(desk) = failure.text().toStdString();
            }
        });
    for (std::thread& desk : desks)
        desk.join();
    EXPECT_EQ(outcome, (std::array<std::string, 2>{"archived", "archived"}));
    EXPECT_EQ(archivedRows(archivedEnquiries), 2U);
    EXPECT_EQ(archivedRows(archivedTenderers), 2U);
    EXPECT_TRUE(db[BVTTENQ].isEmpty());
}

TEST_F(TenderRules, CodesEnterPathsOnlyAsOneFolderNameAndFilesAreFoundByTheirLiteralNames)
{
    // A code becomes part of a path only if it forms one plain folder name. One that climbs or
    // holds a slash gives no folder, and the check on "a" shows that nothing was made along the
    // way.
    EXPECT_FALSE(attachmentsFolder(db.path(), Text<10>("../..")));
    EXPECT_FALSE(madeAttachmentsFolder(db.path(), Text<10>("a/b")));
    EXPECT_FALSE(QDir(db.path() + "/Attachments/a").exists());
    EXPECT_TRUE(ownLetterFile(db.path(), Text<10>(".."), "ACME").isEmpty());
    // In the file name, the slash in the supplier's code and the padding after it become
    // underscores; the enquiry's number appears without its padding.
    EXPECT_THAT(ownLetterFile(db.path(), number(12), "A/B").toStdString(),
                testing::EndsWith("Attachments/12/A_B_______ EnquiryLetter.doc"));

    TenderEnquiry twelve = enquiryOn(12);
    ASSERT_TRUE(os::createFile(madeAttachmentsFolder(db.path(), twelve.code).value() + scheduleName, "x"));
    EXPECT_TRUE(scheduleFile(db, twelve, Date(2026, 6, 15)));
    TenderEnquiry pattern = twelve;
    // Read as a pattern, 1* would match folder 12 and find its schedule.
    pattern.code = Text<10>::rightJustified("1*");
    EXPECT_FALSE(scheduleFile(db, pattern, Date(2026, 6, 15))) << "a star is no wildcard";

    // Filed with the job's papers in the companion's tree, unless the cost code would not make one folder name.
    test::Companions companions(db);
    companions.withUsualJobs();
    const QTemporaryDir tree;
    // Gives the companion a root folder for papers, so the same enquiry is now filed below that
    // folder instead of under the attachments.
    add(companions.quennick, QRVPM, {.designator = "0", .code = "-2", .notes = tree.path() + '/'});
    EXPECT_THAT(documentFolder(db, twelve, Date(2026, 6, 15)).value().toStdString(),
                testing::StartsWith(tree.path().toStdString()));
    TenderEnquiry climbing = twelve;
    // This cost code would climb out of the tree, so the enquiry falls back on its own attachments
    // folder.
    climbing.costCode = "../";
    EXPECT_EQ(documentFolder(db, climbing, Date(2026, 6, 15)), attachmentsFolder(db.path(), twelve.code));

    // These are the types under which an enquiry's own register is kept: TJB when it is on a job,
    // TEN when it is on an enquiry.
    EXPECT_EQ(documentType(enquiryOn(1, onJob)), "TJB");
    EXPECT_EQ(documentType(enquiryOn(1, onEnquiry)), "TEN");
}

} // namespace
} // namespace borvantis::tenders
