// Files that another program or a fault has spoilt: the store refuses them with TableDamaged, naming the file.

#include "platform/store/fixture.h"
#include "support/store/foreign_packing.h"

#include <QtEndian>

#include <algorithm>
#include <functional>

namespace borvantis::test {
namespace {

/// Overwrites the first `bytes.size()` bytes that match `found` in the file, searching from `from`.
void replaceIn(const QString& path, std::string_view found, std::string_view bytes, qsizetype from = 0)
{
    const QByteArray contents = contentsOf(path);
    const qsizetype at = contents.indexOf(QByteArray(found.data(), qsizetype(found.size())), from);
    ASSERT_GE(at, 0) << found;
    overwrite(path, std::uint64_t(at), bytes);
}

struct Damage {
    const char* what;
    std::function<void(const QString& index)> spoil;
    std::function<void(TableFolder& db)> use;
};

/// Where the leaf of ITEM1, which holds the codes A and B, begins.
std::uint64_t codeLeaf(const QString& index)
{
    const auto pages = pagesOf(contentsOf(index).toStdString(), [](std::string_view) { return std::optional(' '); });
    for (const PageSeen& page : pages.value_or(std::vector<PageSeen>())) {
        if (page.children.empty() && page.entries.size() == 2 && page.entries[0].first == "A     ")
            return page.page;
    }
    ADD_FAILURE() << "no leaf holds the codes";
    return 0;
}

/// Adds to a byte of the leaf that holds the codes.
std::function<void(const QString& index)> raiseByte(std::uint64_t at, char by = 1)
{
    return [=](const QString& index) {
        const std::uint64_t leaf = codeLeaf(index);
        overwrite(index, leaf + at, std::string(1, char(contentsOf(index).at(qsizetype(leaf + at)) + by)));
    };
}

void appendC(TableFolder& db)
{
    add(db, {{"C", "C"}});
}

TEST(Damaged, FilesAreNamedInTheErrorAndLeftAsTheyWere)
{
    const auto seekEveryTag = [](TableFolder& db) {
        for (const auto& tag : db.structureOf("ITEM").tags)
            db["ITEM"].byName(tag.name).toVector();
    };
    const std::vector<Damage> damages = {
        {"a tag with a blank name",
         [](const QString& index) {
             // The directory's root comes first, and the first name's bytes end its page.
             const auto directory = qFromLittleEndian<quint32>(contentsOf(index).constData());
             replaceIn(index, "ITEM1", "     ", directory);
         },
         seekEveryTag},
        {"a tag whose key another program has given fewer columns",
         [](const QString& index) { replaceIn(index, "NAME+CODE", std::string("NAME\0\0\0\0\0", 9)); },
         [](TableFolder& db) { db[ITEM].byName("ITEM2").find(Text<40>("B"), Text<6>("B")); }},
        // A page whose parts disagree could be read more than one way, so nothing may be written over it.
        {"a leaf whose count of free bytes disagrees with its keys", raiseByte(12), appendC},
        {"a leaf whose bit counts do not make up its entries' width", raiseByte(20), appendC},
        // Six-byte keys take three bits for each count, above 18 for the row: this is the first key's trail.
        {"a leaf whose first key leaves bytes unread", raiseByte(24 + 2, 0x20), appendC},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ScratchFolder folder;
        TableFolder spoilt = folder.open({.container = "Firm", .create = true});
        spoilt.create(ITEM);
        add(spoilt, {{"A", "A"}, {"B", "B"}});
        spoilt.closeTables();
        damage.spoil(folder.path("ITEM.CDX"));
        const QByteArray rows = contentsOf(folder.path("ITEM.DBF"));
        const QByteArray index = contentsOf(folder.path("ITEM.CDX"));
        try {
            damage.use(spoilt);
            ADD_FAILURE() << "nothing was refused";
        } catch (const TableDamaged& damaged) {
            EXPECT_THAT(damaged.text().toStdString(), testing::HasSubstr("ITEM.CDX"));
        }
        EXPECT_TRUE(contentsOf(folder.path("ITEM.DBF")) == rows && contentsOf(folder.path("ITEM.CDX")) == index);
    }
}

// A page is checked once its bytes have come from the disc, but only once it has passed: one that was refused is
// refused again at every read, also where the walk finds it in what it read ahead.
TEST(Damaged, ALeafThatWasRefusedIsRefusedAgain)
{
    ScratchFolder folder;
    TableFolder db = folder.open({.container = "Firm", .create = true});
    db.create(ITEM);
    std::vector<Item> items;
    for (int at = 0; at < 600; ++at)
        items.push_back({Text<6>(QString("A%1").arg(at, 3, 10, QChar('0'))), Text<40>("Item")});
    add(db, items);
    db.closeTables();

    // A leaf of the codes other than the first: its first key's last stored byte ends the page.
    const QString index = folder.path("ITEM.CDX");
    const auto pages = pagesOf(contentsOf(index).toStdString(), [](std::string_view) { return std::optional(' '); });
    ASSERT_TRUE(pages);
    const auto leaf = std::find_if(pages->begin(), pages->end(), [](const PageSeen& page) {
        return page.children.empty() && page.entries.size() > 1 && page.entries[0].first.size() == 6 &&
               page.entries[0].first > "A000  ";
    });
    ASSERT_NE(leaf, pages->end());
    // Its first key now sorts after the second.
    const std::uint64_t last = leaf->page + 511;
    overwrite(index, last, std::string(1, char(contentsOf(index).at(qsizetype(last)) + 8)));

    for (int read = 0; read < 2; ++read)
        EXPECT_THROW(db[ITEM].byName("ITEM1").toVector(), TableDamaged) << read;
}

} // namespace
} // namespace borvantis::test
