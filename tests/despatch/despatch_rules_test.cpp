/*
 * Checks the rules for adding, editing and deleting despatch notes and their lines by calling them
 * directly on a test workstation's tables. The fixture builds a valid note or line, a test changes
 * the one thing it is about, and the outcome is read from the returned value, the thrown type or
 * the rows left behind. Tests about shared use open a second workstation on the first, so that
 * both work on the same tables. Outcomes differ in kind: a taken note number or a vanished row
 * comes back as a value, while unacceptable entries are thrown.
 */
#include "despatch/rules/despatch.h"
#include "orders/rules/delivery.h"
#include "support/common/workstation.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/project.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::despatch {
namespace {

using test::add;
using test::number;
using testing::StartsWith;

struct DespatchRules : ::testing::Test {
    DespatchRules() { companions.withUsualJobs(); }

    /// A note as the add form would save it, for job 1001 unless told otherwise.
    DespatchNote typed(int code, const QString& job = "1001") const
    {
        DespatchNote note = newDespatchNote(db, "ANN", Date(2026, 6, 15));
        note.code = number(code);
        note.projectNo = Text<10>(job);
        note.descrip = "QUAY ROAD, BRISTOL";
        note.delAddr = "Gate 3, Quay Road";
        note.contact = "Bob Site";
        note.contactNo = "07700 900222";
        justify(note);
        return note;
    }

    Stored<DespatchNote> stored(int code, const QString& job = "1001")
    {
        // std::get throws if addDespatch answered NumberTaken, so a test cannot go on with a note
        // that was not stored. Use a fresh code for each call within a test.
        return std::get<Stored<DespatchNote>>(addDespatch(db, typed(code, job)));
    }

    Stored<DespatchItem> line(const Stored<DespatchNote>& note, const QString& itemNo)
    {
        // The quantity and description are filled in because addItem refuses a line lacking
        // either. The number returned may differ from the one asked for.
        return addItem(db, {.despNo = note.code, .itemNo = Text<3>(itemNo), .qty = 1, .descrip = "Pallet of blocks"});
    }

    QStringList itemNumbers(const Text<10>& code) const
    {
        QStringList numbers;
        for (const DespatchItem& item : itemsOf(db, code))
            numbers << item.itemNo.str();
        return numbers;
    }

    // The order of these members matters: db refers into pc, and companions is built from db. The
    // constructor body runs only after all three exist.
    test::Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Database& db = pc.db();
    test::Companions companions{db};
};

TEST_F(DespatchRules, NumbersRunOnFromTheHighestAndTheFullReferenceNamesTheJobWithinTwentyCharacters)
{
    EXPECT_EQ(proposeDespatchNo(db), number(1));
    // The reference is "D/", the number right-justified to ten characters, "/" and then the job.
    // The fixed part takes 2 + 10 + 1 = 13 of the twenty characters, which leaves seven for the
    // job.
    EXPECT_EQ(fullReference(number(1), {}), "D/         1/");
    EXPECT_EQ(fullReference(number(12), number(4567)), "D/        12/4567");
    EXPECT_EQ(shownReference({.despNo = fullReference(number(12), number(4567))}), "D/12/4567");
    // A job of ten characters keeps only its first seven.
    EXPECT_EQ(fullReference(number(12), Text<10>("ABCDEFGHIJ")), "D/        12/ABCDEFG");

    stored(9, "");
    const auto twelve = stored(12, "");
    EXPECT_EQ(proposeDespatchNo(db), number(13)); // "9" sorts before "12": no search lower down
    // The proposal comes from the rows now in the table and not from a stored counter, so deleting
    // 12 brings it back to one past 9.
    EXPECT_TRUE(deleteDespatch(db, twelve, pc.context.user));
    EXPECT_EQ(proposeDespatchNo(db), number(10));
    // A number with letters from before the check is passed over, rather than read as 0.
    add(db, BVTDESP, {.code = Text<10>::rightJustified("A7")});
    // Right-justified, "A7" sorts above "9", so the highest key is not necessarily the highest
    // number.
    EXPECT_EQ(proposeDespatchNo(db), number(10));
}

TEST_F(DespatchRules, ANumberIsOfDigitsOnlyAndTakenOnceByTwoWorkstations)
{
    DespatchNote letters = typed(1, "");
    letters.code = Text<10>::rightJustified("12A");
    try {
        addDespatch(db, letters);
        ADD_FAILURE() << "a number with letters was stored";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "The 'Despatch No.' must be a number, of digits only");
    }

    // Both were proposed number 1 and save it; the number is tested and appended under one lock.
    test::Workstation other(pc, {.nameRef = "BEN"});
    const DespatchNote both = typed(1, "");
    // The first save takes the number. The second is not an exception but the other alternative of
    // the result, carrying the message and the next free number, and it adds no row.
    ASSERT_TRUE(std::holds_alternative<Stored<DespatchNote>>(addDespatch(db, both)));
    const auto theirs = addDespatch(other.db(), both);
    ASSERT_TRUE(std::holds_alternative<orders::NumberTaken>(theirs));
    EXPECT_THAT(std::get<orders::NumberTaken>(theirs).text.toStdString(),
                StartsWith("The Current Despatch No. [         1] now exists - probably entered by someone else"));
    EXPECT_EQ(std::get<orders::NumberTaken>(theirs).next, number(2));
    EXPECT_EQ(db[BVTDESP].count(), 1);
}

TEST_F(DespatchRules, OnlyAConfirmedJobOfTheRegisterTakesANoteAndAJobWithoutAnAddressGetsASiteAddress)
{
    // Runs the checks without storing anything and gives the first refusal's text, or an empty
    // string when the note is acceptable. Number 1 can therefore be used again in each call.
    const auto refusalOf = [&](const DespatchNote& note) {
        const auto refusal = firstRefusal(despatchChecks(db, note, true));
        return refusal ? refusal->text() : QString();
    };
    EXPECT_THAT(refusalOf(typed(1, "1002")).toStdString(),
                StartsWith("A Letter of Confirmation has not yet been sent for the specified Project."));
    // A job number can be refused in the same words as an unconfirmed one, whereas a blank job
    // passes.
    EXPECT_THAT(refusalOf(typed(1, "9999")).toStdString(), StartsWith("A Letter of Confirmation"));
    EXPECT_EQ(refusalOf(typed(1, "")), "");
    EXPECT_EQ(refusalOf(typed(1, "1001")), "");

    // Head office and a collection are no site: neither goes to the job.
    test::change(db, db[BVTPJ].first().value(), [](ProjectRecord& firm) { firm.address = "1 Yard Lane\r\nBristol"; });
    // Looks the job up afresh at each call, so that it sees what the latest save wrote back.
    const auto deliveryAddressOfJob = [&] {
        return companions.quennick[QRVJOBS].by(tags::QRVJOBS1).find(number(1001))->delAddr.str();
    };
    DespatchNote toHq = typed(1);
    // The firm's address is stored with "\r\n", while this one has "\n" and trailing spaces. The
    // two must still count as the same address, or head office would be written to the job as its
    // site.
    toHq.delAddr = "1 Yard Lane\nBristol  ";
    addDespatch(db, toHq);
    DespatchNote collected = typed(2);
    collected.delAddr = orders::collectionBlock();
    addDespatch(db, collected);
    EXPECT_EQ(deliveryAddressOfJob(), "");

    const auto note = stored(3);
    EXPECT_EQ(deliveryAddressOfJob(), "Gate 3, Quay Road");
    // An address the job has is never replaced, by an add or by an edit.
    Edit<DespatchNote> edit{note, note};
    edit.edited.delAddr = "Gate 5, Quay Road";
    edit.edited.projectNo = Text<10>("1001");
    const auto saved = saveDespatch(db, edit);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->delAddr.str(), "Gate 5, Quay Road");
    EXPECT_EQ(deliveryAddressOfJob(), "Gate 3, Quay Road");
}

TEST_F(DespatchRules, WithoutTheJobRegisterAnyJobIsTakenOnTrustAndNothingIsWrittenBack)
{
    // The register's folder is set, but its job table has gone.
    QFile::remove(companions.quennick.path() + "/QRVJOBS.DBF");
    // Job 1002 is refused while the register can be read, so a false here shows that the missing
    // table lifts the check.
    EXPECT_FALSE(orders::jobUnconfirmed(db, number(1002)));
    const auto note = stored(1, "4567");
    EXPECT_EQ(note.despNo, "D/         1/4567");
}

TEST_F(DespatchRules, ItemNumbersArePaddedStepOverTakenOnesAndNeverWrapPastNineHundredAndNinetyNine)
{
    const struct {
        const char* itemNo;
        // Leading digits are what count: "04A" is read as 4 and gives "005", and "ABC" has none
        // and so starts at "001". After "999" there is no next number, rather than "000" or a
        // fourth digit.
        std::optional<QString> next;
    } cases[] = {{"001", "002"}, {"7", "008"}, {"04A", "005"}, {"ABC", "001"}, {"998", "999"}, {"999", {}}};
    for (const auto& each : cases) {
        const auto next = itemNoAfter(Text<3>(each.itemNo));
        EXPECT_EQ(next ? std::optional(next->str()) : std::nullopt, each.next) << each.itemNo;
    }
    // Spaces are trimmed before padding, and a blank entry stays blank so that it can still be
    // recognised as missing.
    EXPECT_EQ(typedItemNo(" 7 "), "007");
    EXPECT_TRUE(typedItemNo("  ").isBlank());

    const auto note = stored(1);
    EXPECT_EQ(proposeItemNo(db, note.code), Text<3>("001"));
    // A blank number is refused before it could be padded into "000".
    try {
        line(note, " ");
        ADD_FAILURE() << "a line without a number was stored";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "You must complete the Item Number");
    }
    line(note, "5");
    // "5" was stored as "005", so this number is taken and the line moves on to the next one. The
    // same happens to 998 below, which uses up 999.
    EXPECT_EQ(line(note, "005").itemNo, "006");
    line(note, "998");
    EXPECT_EQ(line(note, "998").itemNo, "999");
    EXPECT_EQ(proposeItemNo(db, note.code), std::nullopt);
    // 999 is taken and nothing follows it, so the add fails instead of searching for a gap lower
    // down, although 001 is free.
    EXPECT_THROW(line(note, "999"), Failure);
    EXPECT_EQ(itemNumbers(note.code), (QStringList{"005", "006", "998", "999"}));

    // Number 010 is free, so these refusals come from the zero quantity and the absent
    // description.
    EXPECT_THROW(addItem(db, {.despNo = note.code, .itemNo = "010", .qty = 0, .descrip = "x"}), Refusal);
    EXPECT_THROW(addItem(db, {.despNo = note.code, .itemNo = "010", .qty = 1}), Refusal);
}

TEST_F(DespatchRules, ALineIsWrittenOnlyToItsOwnNoteAndNumberAndDeletingANoteTakesItsLines)
{
    test::Workstation other(pc, {.nameRef = "BEN", .signatory = true});
    const auto note = stored(1);
    const auto first = line(note, "001");
    const auto second = line(note, "002");
    // This line belongs to another note and must outlive the deletion below; it is the one row
    // counted at the end.
    line(stored(2), "001");

    // The other workstation deletes line 002 while it is open here.
    EXPECT_TRUE(deleteItem(other.db(), second));
    Edit<DespatchItem> edit{second, second};
    edit.edited.qty = 4;
    // Saving or deleting a row that has gone reports that nothing was done; the edit must not
    // bring the line back.
    EXPECT_EQ(saveItem(db, edit), std::nullopt);
    EXPECT_FALSE(deleteItem(db, second));

    edit = {first, first};
    edit.edited.qty = 4;
    edit.edited.comments = "Forklift on site";
    EXPECT_EQ(Decimal(saveItem(db, edit).value().qty), Decimal(4));

    // A line for a note that has gone would pass to the next note given its number.
    EXPECT_TRUE(deleteDespatch(other.db(), note, other.context.user));
    // A second deletion of the same note is answered with false and not with an exception.
    EXPECT_FALSE(deleteDespatch(db, note, pc.context.user));
    EXPECT_EQ(itemNumbers(note.code), QStringList());
    EXPECT_EQ(db[BVTDDET].count(), 1);
    EXPECT_THROW(line(note, "003"), Refusal);
}

TEST_F(DespatchRules, OnlyASignatoryASuperuserOrABuyerDeletesANoteAsHisRowIsNow)
{
    const auto note = stored(1);
    // The accounts right alone does not allow a deletion.
    for (const User& user : {User{.nameRef = "CAL"}, User{.nameRef = "DEE", .accounts = true}})
        EXPECT_FALSE(mayDeleteDespatch(user));
    for (const User& user : {User{.nameRef = "EVE", .superUser = true}, User{.nameRef = "FAY", .buySign = true}})
        EXPECT_TRUE(mayDeleteDespatch(user));

    // The right was withdrawn at another desk after this user logged in.
    test::Workstation other(pc, {.nameRef = "BEN", .signatory = true});
    test::change(db, db[BVTUSER].by(tags::BVTUSER1).find(Text<8>("BEN")).value(),
                 [](UserRecord& user) { user.signatory = false; });
    // The user handed over was set up as a signatory, but the deletion goes by the row in BVTUSER,
    // where the right is now withdrawn. The note therefore stays.
    EXPECT_THROW(deleteDespatch(other.db(), note, other.context.user), Failure);
    EXPECT_EQ(db[BVTDESP].count(), 1);
}

} // namespace
} // namespace borvantis::despatch
