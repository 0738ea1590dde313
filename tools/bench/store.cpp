// The table store beside SQLite with a rollback journal, as it would have to run on a shared drive.

#include "bench.h"

#include "platform/store/store.h"

#include <QTemporaryDir>
#include <sqlite3.h>

namespace borvantis::bench {
namespace {

// Must stay a multiple of the load batch, or our store would get more rows than SQLite: 200,000 in
// batches of 10,000 is 20 full batches. It must also share no factor with the multiplier in
// scatteredCode.
constexpr int rowCount = 200'000;
constexpr int seekCount = 50'000;
// The count is also written out in the printed label, as is that of the seeks, so change them
// together.
constexpr int saveCount = 200;

/// 600 bytes with its deletion mark.
struct Item {
    // The widths are 10, 10, 8, 8 for the date, 12 for the amount, 250, 250 and 51, which make
    // 599; the mark is the last byte.
    Text<10> code;
    Text<10> shuffled;
    Text<8> party;
    Date raised;
    Number<12, 2> amount;
    Text<250> title;
    Text<250> address;
    Text<51> remark;
};

// Named on its own because the seeks go through it, and defined before the table that is built
// from it.
const TagOf<Item> ITEMS1 = tag("ITEMS1", &Item::code);

// The four tags match the four SQLite indexes key for key, so that each append costs both stores
// the same index upkeep.
const TableOf<Item> ITEMS{"ITEMS",
                          {column("CODE", &Item::code), column("SHUFFLED", &Item::shuffled),
                           column("PARTY", &Item::party), column("RAISED", &Item::raised),
                           column("AMOUNT", &Item::amount), column("TITLE", &Item::title),
                           column("ADDRESS", &Item::address), column("REMARK", &Item::remark)},
                          {ITEMS1, tag("ITEMS2", &Item::shuffled), tag("ITEMS3", &Item::party, &Item::code),
                           tag("ITEMS4", &Item::raised, &Item::code)}};

// Padding at the left makes the text sort as the numbers do; unpadded, 10 would come before 9.
Text<10> codeOf(std::int64_t number)
{
    return Text<10>::rightJustified(QString::number(number));
}

Text<10> scatteredCode(std::int64_t number)
{
    // Multiplying by a number that shares no factor with rowCount visits each code once before
    // repeating: 1 gives 104,729, 2 gives 9,458 and 3 gives 114,187. The product passes 20
    // thousand million, hence the 64-bit parameter.
    return codeOf(number * 104'729 % rowCount);
}

Item itemNumbered(int number)
{
    // The same number always gives the same row, so both stores can be filled separately and still
    // agree. Number 5,000 has party 1 and an amount of 50.00.
    return {codeOf(number),
            scatteredCode(number),
            QString::number(number % 4999),
            Date(2006, 1, 1).plusDays(number % 7300),
            Decimal::fromUnits(number, 2),
            QString(250, 't'),
            QString(250, 'a'),
            QString(51, 'r')};
}

class Sqlite {
public:
    explicit Sqlite(const QString& path)
    {
        sqlite3_open(qPrintable(path), &db_);
        // FULL makes each commit wait for the disc, which is what the durable saves are measured
        // against.
        run("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
            "CREATE TABLE items(code, shuffled, party, raised, amount, title, address, remark);"
            "CREATE INDEX i1 ON items(code); CREATE INDEX i2 ON items(shuffled);"
            "CREATE INDEX i3 ON items(party, code); CREATE INDEX i4 ON items(raised, code)");
        // Prepared after the table is created, since SQLite resolves table names while preparing.
        // Each statement is then used again, so parsing is not part of the timings.
        sqlite3_prepare_v2(db_, "INSERT INTO items VALUES(?, ?, ?, ?, ?, ?, ?, ?)", -1, &insert_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT * FROM items WHERE code = ? LIMIT 1", -1, &seek_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT * FROM items ORDER BY shuffled", -1, &scan_, nullptr);
    }
    // A copy would finalize the same statements and close the same connection a second time.
    Sqlite(const Sqlite&) = delete;
    ~Sqlite()
    {
        // Statements go first, because sqlite3_close refuses while one is still open. Finalizing a
        // null one does nothing.
        for (auto* statement : {insert_, seek_, scan_})
            sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    void run(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    void append(const Item& item)
    {
        // The values follow the column order of the table. The temporary strings live until step
        // returns, as its binding needs.
        step(insert_, {item.code.bytes(), item.shuffled.bytes(), item.party.bytes(), item.raised.toDigits(),
                       item.amount.toAscii(2), item.title.bytes(), item.address.bytes(), item.remark.bytes()});
    }
    Decimal amountOf(const Text<10>& code) { return step(seek_, {code.bytes()}); }
    Decimal total() { return step(scan_, {}); }

private:
    /// Reads each row into the same struct as the store does, and sums the amounts.
    Decimal step(sqlite3_stmt* statement, std::initializer_list<std::string_view> values)
    {
        // Parameters count from 1, though columns below count from 0. SQLITE_STATIC means the
        // bytes are not copied, so they must last while the statement steps.
        for (int place = 0; const auto value : values)
            sqlite3_bind_text(statement, ++place, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        const auto at = [statement](int place) {
            // This pointer holds only until the next step or reset, so the row is read into last_
            // before the loop goes on.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, place));
            return std::string_view(bytes, sqlite3_column_bytes(statement, place));
        };
        Decimal total;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            last_ = {Text<10>::fromBytes(at(0)),  Text<10>::fromBytes(at(1)), Text<8>::fromBytes(at(2)),
                     Date::fromDigits(at(3)),     Decimal::leading(at(4)),    Text<250>::fromBytes(at(5)),
                     Text<250>::fromBytes(at(6)), Text<51>::fromBytes(at(7))};
            total += last_.amount;
        }
        // The loop ends on an error just as it does on the last row; the reset returns that error,
        // so a failed insert or read is raised here. It also readies the statement for its next
        // use.
        if (sqlite3_reset(statement) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return total;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* seek_ = nullptr;
    sqlite3_stmt* scan_ = nullptr;
    Item last_;
};

class Ours {
public:
    explicit Ours(const QString& path) : db_(path) { db_.create(ITEMS); }

    // One transaction for the whole call: 10,000 rows share a commit during the load, while a save
    // passes 1 and pays for its own.
    void append(int first, int count)
    {
        Transaction transaction(db_, ITEMS);
        for (int number = first; number < first + count; ++number)
            transaction.append(ITEMS, itemNumbered(number));
        transaction.commit();
    }
    Decimal amountOf(const Text<10>& code) const { return db_[ITEMS].by(ITEMS1).find(code).value().amount; }
    Decimal total() const
    {
        Decimal total;
        for (const auto& item : db_[ITEMS].by(&Item::shuffled))
            total += item.amount;
        return total;
    }
    void reindex() { db_.reindex("ITEMS"); }

private:
    TableFolder db_;
};

// Works on either store, as both offer amountOf. The total lets the caller compare their answers.
Decimal seekScattered(auto& table)
{
    Decimal total;
    for (int number = 0; number < seekCount; ++number)
        total += table.amountOf(scatteredCode(number));
    return total;
}

} // namespace

bool measureStore()
{
    // Declared before the stores, so they are closed before the folder is removed.
    const QTemporaryDir folder;
    Ours ours(folder.path());
    Sqlite sqlite(folder.filePath("rival.sqlite"));

    constexpr int batch = 10'000;
    for (int first = 0; first < rowCount; first += batch)
        ours.append(first, batch);
    // Without one transaction around the load, each of the 200,000 inserts would commit and wait
    // for the disc.
    sqlite.run("BEGIN");
    for (int number = 0; number < rowCount; ++number)
        sqlite.append(itemNumbered(number));
    sqlite.run("COMMIT");
    // Checked before timing, as speed means nothing if the answers differ. Both scans should total
    // 199,999,000.00.
    if (ours.total() != sqlite.total() || seekScattered(ours) != seekScattered(sqlite))
        throw std::logic_error("The two stores disagree");

    bool met = true;
    const auto compare = [&met](const char* figure, double target, auto ourWork, auto theirWork) {
        met &= report(figure, bestOfThree(ourWork), "SQLite", bestOfThree(theirWork), target);
    };
    const auto saves = [](auto save) {
        // The counter lives in the closure and runs on through the repeats: 200,000 to 200,199,
        // then from 200,200, so no code is saved twice. Each store has its own, hence both get the
        // same rows.
        return [save, next = rowCount]() mutable {
            for (int count = 0; count < saveCount; ++count)
                save(next++);
        };
    };
    compare(
        "50,000 seeks", 2.5, [&] { seekScattered(ours); }, [&] { seekScattered(sqlite); });
    compare(
        "scan on a shuffled key", 2, [&] { ours.total(); }, [&] { sqlite.total(); });
    // Outside BEGIN, SQLite commits each insert by itself, matching our one-row transactions. The
    // saves come after the seeks and scan, which thus see only the loaded rows.
    compare("200 durable saves", 2.5, saves([&](int number) { ours.append(number, 1); }),
            saves([&](int number) { sqlite.append(itemNumbered(number)); }));
    compare(
        "re-index", 5, [&] { ours.reindex(); }, [&] { sqlite.run("REINDEX"); });
    return met;
}

} // namespace borvantis::bench
