// Tables that another program wrote, each with a listing of its rows and of the order of its tags.

#include "platform/store/fixture.h"
#include "support/store/foreign_packing.h"
#include "support/store/scratch_folder.h"
#include "support/values/checkout.h"
#include "support/values/printing.h"

#include <QProcess>

#include <random>

namespace borvantis {
namespace {

// Reads tables packed by another program and checks them against text listings kept beside them,
// then writes to one such table and checks its index again. One group copies each sample into a
// scratch folder, compares its cells with a CSV listing and walks its tags both ways against an
// order listing. The last group appends and updates rows with seeded random values, then compares
// the walks with an outside index reader and the index pages with their original bytes. A listing
// that can't be opened reads as empty text, so the row count check fails.
QString listing(const QString& name)
{
    QFile file(test::checkoutPath("tests/data/samples/" + name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::vector<QStringList> csvRows(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        // Takes one quote of a doubled pair and steps over the other. At the end of the text mid()
        // gives an empty string, so looking ahead stays in range.
        if (character == '"' && quoted && text.mid(at + 1, 1) == "\"")
            cell += text[at++];
        else if (character == '"')
            quoted = !quoted;
        else if (quoted || !QStringView(u",\r\n").contains(character))
            cell += character;
        else if (character != '\r')
            row << std::exchange(cell, {});
        // The line feed has already closed the last cell in the chain above, so the row is
        // complete here.
        if (character == '\n' && !quoted)
            rows.push_back(std::exchange(row, {}));
    }
    return rows;
}

void expectValue(const Record& row, const TableColumn& column, QString listed)
{
    const auto& name = column.name;
    // A null is listed as the bare word NULL. A failed assertion leaves only this function, and
    // the caller goes on to the next cell.
    ASSERT_EQ(row.isNull(name), listed == "NULL");
    if (row.isNull(name))
        return;
    switch (column.type) {
    case ColumnType::text:
    case ColumnType::logical: EXPECT_EQ(row.text(name), listed); break;
    case ColumnType::date: EXPECT_EQ(row.date(name).toQDate().toString(Qt::ISODate), listed); break;
    // Only the day is compared: the first ten characters of the listed value, as in 2020-01-31.
    case ColumnType::dateTime: EXPECT_EQ(row.date(name).toQDate().toString(Qt::ISODate), listed.left(10)); break;
    case ColumnType::memo:
    case ColumnType::picture:
        // Binary memos and pictures are listed as upper-case hex digits, other memos as readable
        // text.
        if (column.binary || column.type == ColumnType::picture)
            EXPECT_EQ(QString(row.bytes(name).toHex().toUpper()), listed);
        else
            EXPECT_EQ(fromCodePage(row.bytes(name).toStdString()), listed);
        break;
    default: EXPECT_EQ(row.number(name), Decimal::parse(listed.toStdString())); break;
    }
}

class Sample : public testing::TestWithParam<const char*> {
protected:
    Sample()
    {
        const QDir samples(test::checkoutPath("tests/data/samples"));
        for (const auto& file : samples.entryList({name + ".*"}))
            QFile::copy(samples.filePath(file), folder.path(file));
    }

    // The constructor's body uses the members below, which are initialised first and in this
    // order; `name` is made from `table` and so must follow it.
    const char* table = GetParam();
    QString name = table;
    test::ScratchFolder folder;
};

TEST_P(Sample, RowsReadAsListed)
{
    const auto db = folder.open({.foreign = true});
    const auto listed = csvRows(listing(name + ".csv"));
    const auto rows = db[table].withDeleted().toVector();
    // The listing has one line more than the table, its header. An empty table therefore still
    // needs a listing of one line.
    ASSERT_EQ(rows.size() + 1, listed.size());

    const auto structure = db.structureOf(table);
    for (const auto& row : rows) {
        // With the header at index 0, row number 1 is found at index 1 without any shift. Cell 0
        // holds the row number, cell 1 the deletion mark, and the fields start at cell 2.
        const QStringList& values = listed.at(row.rowNumber);
        EXPECT_EQ(row.isDeleted(), values[1] == "*");
        for (qsizetype at = 2; at < values.size(); ++at) {
            SCOPED_TRACE(QString("%1 of row %2").arg(listed[0][at], values[0]).toStdString());
            const TableColumn* column = structure.column(listed[0][at].toStdString());
            ASSERT_TRUE(column);
            expectValue(row, *column, values[at]);
        }
    }
}

TEST_P(Sample, TagsWalkAsListedInBothDirections)
{
    const auto db = folder.open({.foreign = true});
    const auto numbers = [](const Rows<Record>& rows) {
        QStringList met;
        for (const auto& row : rows)
            met << QString::number(row.rowNumber);
        return met;
    };
    const auto tags = listing(name + ".order.txt").split('\n', Qt::SkipEmptyParts);
    // Catches a tag that the listing leaves out, which the loop over the listed lines would never
    // visit.
    EXPECT_EQ(std::ssize(db.structureOf(table).tags), tags.size());
    for (const auto& line : tags) {
        // A line has the form "TAG: 3 1 2", with the name before the first colon and the row
        // numbers in walking order after it.
        const auto tag = line.section(':', 0, 0).toStdString();
        auto expected = line.section(':', 1).trimmed().split(' ', Qt::SkipEmptyParts);
        EXPECT_TRUE(numbers(db[table].byName(tag).withDeleted()) == expected) << tag;
        // The backward walk must be the exact mirror, rows with equal keys included: 3 1 2 becomes
        // 2 1 3.
        std::reverse(expected.begin(), expected.end());
        EXPECT_TRUE(numbers(db[table].byName(tag).withDeleted().reversed()) == expected) << tag << " backwards";
    }
    EXPECT_NO_THROW(db.verify(table));
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, Sample,
                         testing::Values("ALLTYPES", "ITEMS", "WIDE", "EMPTY", "OLD03", "OLDF5", "AUTO31"),
                         [](const auto& info) { return info.param; });

TEST(SampleContainer, ListsItsTables)
{
    // Opens the checkout's own folder, not a copy, hence the read-only access.
    const TableFolder db(test::checkoutPath("tests/data/samples"),
                         {.container = "CATALOG", .access = Access::readOnly});
    EXPECT_THAT(db.tableNames(), testing::ElementsAre("EMPTY"));
}

/// What the independent reader finds in a tag, in stored order: the row numbers.
QStringList dumpedRows(const QString& index, const std::string& tag)
{
    QProcess dump;
    dump.start("index_dump", {"--type=char", "--tag=" + QString::fromStdString(tag), index});
    // The exit code is looked at only once the program has finished; one that can't be started
    // fails here too.
    EXPECT_TRUE(dump.waitForFinished() && dump.exitCode() == 0) << tag;
    QStringList rows;
    // The row number is the last field of a line, so spaces within the key do no harm.
    for (const QString& line : QString::fromLatin1(dump.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        rows << line.section(' ', -1);
    return rows;
}

/// Appends and updates with random keys, as a second writer would, on a table whose pages another program packed
/// by its own rule and some of which it filled to the last byte. Our reader and an independent one must then find
/// every tag as the rows say, and every page whose entries stayed must have kept its bytes.
class SharedSample : public testing::TestWithParam<unsigned> {};

TEST_P(SharedSample, StaysSoundThroughRandomAppendsAndUpdates)
{
    const QString samples = test::checkoutPath("tests/data/samples/");
    const std::string original = test::contentsOf(samples + "SHARED.CDX").toStdString();
    const auto fillOf = [](std::string_view expression) { return std::optional(expression == "HITS" ? '\0' : ' '); };
    test::ScratchFolder folder;
    for (const char* file : {"SHARED.DBF", "SHARED.CDX"})
        QFile::copy(samples + file, folder.path(file));
    auto db = folder.open();
    // Shows that the table is sound before the first write, so that a failure further down comes
    // from the writes.
    ASSERT_NO_THROW(db.verify("SHARED"));
    std::mt19937 random(GetParam());
    // Gives 0 to limit - 1, and limit must be above zero. The plain remainder gives the same
    // numbers with every standard library, which the standard distributions don't promise, so a
    // seed repeats its run.
    const auto below = [&](int limit) { return static_cast<int>(random() % unsigned(limit)); };
    // The letters that the table's rows are made of, so that the new keys fall among the old ones.
    const QString letters = QString::fromUtf8(" 01234ABCDEabcde£é");
    const auto randomText = [&](int longest) {
        QString text;
        for (int length = 1 + below(longest); length > 0; --length)
            text += letters[below(int(letters.size()))];
        return text;
    };
    // HITS runs from -1 to 3, so its keys repeat heavily and include negatives. About one date in
    // six is empty; the others run from 2020-01-01 to 2025-06-22.
    const auto fill = [&](Record& row) {
        row.setText("CODE", randomText(10))
            .setText("NAME", randomText(30))
            .setNumber("HITS", Decimal(below(5) - 1))
            .setNumber("AMOUNT", Decimal::fromUnits(below(2'000'000) - 1'000'000, 2))
            .setDate("RAISED", below(6) == 0 ? Date() : Date(2020, 1, 1).plusDays(below(2000)));
    };
    // Appends come first, so the updates also pick from the rows just added.
    for (const bool appends : {true, false}) {
        for (int done = 0; done < 1500;) {
            Transaction transaction(db, "SHARED");
            // Each transaction takes 1 to 100 rows, capped so that each pass makes exactly 1500
            // changes: with 1460 done, a draw of 73 becomes 40.
            for (int step = std::min(1 + below(100), 1500 - done); step > 0; --step, ++done) {
                Stored<Record> row = appends ? Stored<Record>{db.blank("SHARED")}
                                             : *db["SHARED"].at(1 + below(int(db.rowCount("SHARED"))));
                fill(row);
                // Both arms of the conditional must have the same type, so the append's result is
                // cast to void.
                appends ? void(transaction.append("SHARED", row)) : transaction.update(row);
            }
            transaction.commit();
        }
    }
    ASSERT_NO_THROW(db.verify("SHARED"));

    for (const auto& tag : db.structureOf("SHARED").tags) {
        QStringList ours;
        for (const auto& row : db["SHARED"].byName(tag.name).withDeleted())
            ours << QString::number(row.rowNumber);
        // The dump gives stored order, while our walk of a descending tag runs against it.
        if (tag.descending)
            std::reverse(ours.begin(), ours.end());
        EXPECT_TRUE(dumpedRows(folder.path("SHARED.CDX"), tag.name) == ours) << tag.name;
    }
    db.closeTables();
    const auto [kept, spoilt] =
        test::pagesKept(original, test::contentsOf(folder.path("SHARED.CDX")).toStdString(), fillOf);
    EXPECT_EQ(spoilt, 0) << "pages whose entries stayed but whose bytes changed";
    // Without this, the check above would also pass if no page at all had kept its entries.
    EXPECT_GT(kept, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SharedSample, testing::Values(1U, 2U, 3U));

} // namespace
} // namespace borvantis
