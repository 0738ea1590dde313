// What we write is read back by programs that we did not write.

#include "support/store/scratch_folder.h"
#include "support/values/printing.h"

#include <QProcess>

namespace borvantis {
namespace {

// Writes deliveries through the store and checks that dbfread, run by Python, and the index_dump
// command report the same rows and key order. Both tests share one table definition and read a
// program's output as lines from linesFrom. They commit before starting a program, which reads the
// files themselves.
struct Delivery {
    Text<12> name;
    Number<10, 2> amount;
    Date due;
    bool paid = false;
    Memo note;
};

const TableOf<Delivery> DELIVERY{"DELIVERY",
                                 {column("NAME", &Delivery::name), column("AMOUNT", &Delivery::amount),
                                  column("DUE", &Delivery::due), column("PAID", &Delivery::paid),
                                  column("NOTE", &Delivery::note)},
                                 {tag("BYNAME", &Delivery::name), tag("BYDUE", &Delivery::due, &Delivery::name)}};

// A program that cannot start, runs past the wait or exits with a code other than 0 fails the
// test, but its output is still returned. Empty lines are dropped.
QStringList linesFrom(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished() && process.exitCode() == 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST(OutsideReaders, DbfreadSeesOurRows)
{
    const test::ScratchFolder folder;
    auto db = folder.open();
    db.create(DELIVERY);
    Transaction transaction(db, DELIVERY);
    transaction.append(DELIVERY, {"Café £5", -0.5_d, Date(2024, 2, 29), true, "One\nTwo €"});
    // Appended and removed in one transaction; the two lines expected below leave this row out.
    transaction.remove(transaction.append(DELIVERY, {"Gone"}));
    // Seven digits, the point and two decimals fill all ten places of the amount; the date stays
    // empty and reads as None.
    transaction.append(DELIVERY, {"Last", 9'999'999.99_d});
    transaction.commit();

    const char* script = "import dbfread, sys\nfor row in dbfread.DBF(sys.argv[1]): print(*map(repr, row.values()))";
    EXPECT_THAT(linesFrom("/usr/bin/python3", {"-Xutf8", "-c", script, folder.path("DELIVERY.DBF")}),
                testing::ElementsAre(
                    QString(R"('Café £5' -0.5 datetime.date(2024, 2, 29) True 'One\r\nTwo €')"),
                    testing::Truly([](const QString& line) { return line.startsWith("'Last' 9999999.99 None"); })));
}

TEST(OutsideReaders, IndexDumpSeesOurTagsBothGrownAndRebuilt)
{
    const test::ScratchFolder folder;
    auto db = folder.open();
    db.create(DELIVERY);
    std::map<QString, std::set<std::pair<std::string, RowNumber>>> sorted;
    Transaction transaction(db, DELIVERY);
    for (int count = 0; count < 3000; ++count) {
        // 7919 and 1000 share no factor, so the 3000 rows give each name from 0 to 999 exactly
        // three times, at counts a thousand apart.
        const Delivery delivery{QString::number(count * 7919 % 1000), 0, Date(2026, 1, 1).plusDays(count % 97)};
        const RowNumber row = transaction.append(DELIVERY, delivery).rowNumber;
        // Pairs sort by key bytes and then by row number, so the three rows of one name are
        // expected lowest row first.
        sorted["BYNAME"].emplace(delivery.name.bytes(), row);
        sorted["BYDUE"].emplace(delivery.due.toDigits().append(delivery.name.bytes()), row);
    }
    transaction.commit();

    for (const char* state : {"grown", "rebuilt"}) {
        for (const auto& [tag, entries] : sorted) {
            std::vector<RowNumber> expected, dumped;
            for (const auto& entry : entries)
                expected.push_back(entry.second);
            for (const auto& line :
                 linesFrom("index_dump", {"--type=char", "--tag=" + tag, folder.path("DELIVERY.CDX")}))
                dumped.push_back(line.section(' ', -1).toUInt());
            EXPECT_EQ(dumped, expected) << tag.toStdString() << ' ' << state;
        }
        db.reindex("DELIVERY");
    }
}

} // namespace
} // namespace borvantis
