// Files that another program or a fault has spoilt: the store refuses them with TableDamaged, naming the file.

#include "platform/store/fixture.h"

#include <QtEndian>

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

TEST(Damaged, FilesAreNamedInTheError)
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
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ScratchFolder folder;
        TableFolder spoilt = folder.open({.container = "Firm", .create = true});
        spoilt.create(ITEM);
        add(spoilt, {{"A", "A"}, {"B", "B"}});
        spoilt.closeTables();
        damage.spoil(folder.path("ITEM.CDX"));
        try {
            damage.use(spoilt);
            ADD_FAILURE() << "nothing was refused";
        } catch (const TableDamaged& damaged) {
            EXPECT_THAT(damaged.text().toStdString(), testing::HasSubstr("ITEM.CDX"));
        }
    }
}

} // namespace
} // namespace borvantis::test
