/*
 * Checks the database layer without forms: the shape of the tables, the order a tag gives, the
 * parameter functions and the search for companion tables. Each test builds its own TestDatabase,
 * so no rows pass from one to another.
 */
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/parameters.h"
#include "tables/project.h"
#include "tables/schema.h"
#include "tables/suppliers.h"

namespace borvantis::test {
namespace {

TEST(Schema, TablesHaveTheColumnsAndTagsThatExistingDatabasesHold)
{
    // Each pair holds the number of columns, then of tags: BVTPJ has 5 columns and 1 tag. The map
    // names 18 tables; the others count only towards the total of 36.
    const std::map<std::string, std::pair<std::size_t, std::size_t>> expected{
        {"BVTPJ", {5, 1}},    {"BVTPM", {8, 1}},    {"BVTUSER", {20, 1}},  {"BVTCONT", {58, 10}}, {"BVTSUPP", {42, 2}},
        {"BVTPAYA", {32, 1}}, {"BVTVARI", {28, 4}}, {"BVTCOND", {4, 0}},   {"BVTORDR", {35, 9}},  {"BVTVEND", {24, 1}},
        {"BVTODET", {15, 1}}, {"BVTODEX", {19, 1}}, {"BVTOINV", {11, 2}},  {"BVTDESP", {16, 4}},  {"BVTTENQ", {15, 3}},
        {"BVTRDET", {10, 2}}, {"BVTTECO", {3, 2}},  {"BVTTDETL", {14, 2}},
    };
    const TestDatabase db;
    EXPECT_EQ(db.tableNames().size(), 36U);
    for (const auto& [table, counts] : expected) {
        const Structure structure = db.structureOf(table);
        EXPECT_EQ(std::pair(structure.columns.size(), structure.tags.size()), counts) << table;
    }
}

TEST(Schema, TheNewestNarrativeComesFirst)
{
    TestDatabase db;
    // The newest row, 2 March at 10:00, goes in second. Neither the order of adding nor the time
    // alone would put it first, since 17:00 is later in the day but a day older.
    add(db, BVTNARR, {.nType = "S", .raisedDt = Date(2026, 3, 1), .raisedTm = "17:00:00", .supplier = "ACME"});
    add(db, BVTNARR, {.nType = "S", .raisedDt = Date(2026, 3, 2), .raisedTm = "10:00:00", .supplier = "ACME"});
    add(db, BVTNARR, {.nType = "S", .raisedDt = Date(2026, 3, 2), .raisedTm = "09:00:00", .supplier = "ACME"});
    EXPECT_EQ(db[BVTNARR].by(tags::BVTNARR1).under("S", "ACME").first()->raisedTm, "10:00:00");
}

TEST(Parameters, AnAbsentKeyReadsBlankAndGetsOneRowWhenSet)
{
    TestDatabase db;
    EXPECT_TRUE(getDescByRef(db, "0QZ").isBlank());
    EXPECT_FALSE(getFlagByRef(db, "0QZ"));

    // The reference splits into designator 0 and code QZ. The first setter has to add the row and
    // the later ones have to find it, or the count at the end would not be 1.
    setNotesByRef(db, "0QZ", "one\ntwo");
    setCommentByRef(db, "0QZ", "three");
    setFlagByRef(db, "0QZ", true);
    // The setter returns the text as it was kept: 40 characters are cut to the 30 that fit.
    EXPECT_EQ(setDescByRef(db, "0QZ", QString(40, 'x')), QString(30, 'x'));

    EXPECT_EQ(getNotesByRef(db, "0QZ"), "one\ntwo");
    EXPECT_EQ(getCommentByRef(db, "0QZ"), "three");
    EXPECT_TRUE(getFlagByRef(db, "0QZ"));
    EXPECT_EQ(db[BVTPM].by(tags::BVTPM).under("0", "QZ").count(), 1U);
}

TEST(Parameters, ADesignatorListsItsRowsAndKnowsItsDefault)
{
    TestDatabase db;
    // Code 02 is added before 01, so the list below proves that the order comes from the code.
    add(db, BVTPM, {.designator = "X", .code = "02", .descrip = "Second", .isDefault = true});
    setDescByRef(db, "X01", "First");
    EXPECT_EQ(getAllDesc(db, "X"), "[01]-First, [02]-Second");
    EXPECT_EQ(getDefault(db, "X"), "02");
    EXPECT_EQ(getAllDesc(db, "Y"), "");
    EXPECT_TRUE(getDefault(db, "Y").isBlank());
}

TEST(Database, FindsACompanionByAPathAsAPcStoresItAndDoesWithoutOtherwise)
{
    TestDatabase db;
    EXPECT_FALSE(db.companion(QRVJOBS));

    Companions companions(db);
    // Upper case and backslashes turn a path such as /tmp/ab into \TMP\AB, which must still lead
    // to the folder.
    setNotesByRef(db, "0-2", companions.quennick.path().toUpper().replace('/', '\\'));
    EXPECT_TRUE(db.companion(QRVJOBS));
    EXPECT_TRUE(openDatabase(db.path(), Access::readOnly).companion(QRVUSR)->isReadOnly());

    // Tables are looked for one by one, so a folder that is found may still lack one of them.
    companions.quennick.drop("QRVDOCS");
    EXPECT_FALSE(db.companion(QRVDOCS));
    // The comment goes before the notes of the same row: a path there that leads nowhere hides
    // QRVUSR, although the notes still hold the good path.
    setCommentByRef(db, "0-2", "Z:\\GONE");
    EXPECT_FALSE(db.companion(QRVUSR));
}

} // namespace
} // namespace borvantis::test
