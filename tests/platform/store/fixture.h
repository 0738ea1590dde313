#pragma once

#include "support/store/scratch_folder.h"
#include "support/values/printing.h"

#include <gmock/gmock.h>

namespace borvantis::test {

struct Item {
    Text<6> code;
    Text<40> name;
    Number<8, 2> price;
    Date due;
    bool active = false;
    Memo notes;
};

/// Tags ITEM1 on CODE, ITEM2 on NAME + CODE, and ITEM3 on DUE + CODE, descending.
extern const TableOf<Item> ITEM;

class StoreTest : public testing::Test {
protected:
    StoreTest() { db.create(ITEM); }

    /// Another workstation, which does not wait long.
    TableFolder another(Access access = Access::shared) const
    {
        return folder.open({.container = "Firm", .access = access, .patience = std::chrono::milliseconds(20)});
    }

    ScratchFolder folder;
    TableFolder db = folder.open({.container = "Firm", .create = true});
};

void add(TableFolder& db, const std::vector<Item>& items);
/// "A B C".
std::string codesOf(const Rows<Item>& rows);

QByteArray contentsOf(const QString& path);
void overwrite(const QString& path, std::uint64_t offset, std::string_view bytes);
/// Copies every file of a sample table.
void copySample(const QString& table, const QString& folder);

} // namespace borvantis::test
