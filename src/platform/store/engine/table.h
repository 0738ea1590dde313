#pragma once

#include "platform/store/engine/pending.h"

namespace borvantis::store {

class Folder;

/// One table of a folder, whether its files are open or not.
class Table {
public:
    Table(Folder& folder, std::string name) : folder_(folder), name_(std::move(name)) {}
    ~Table() { pending.reset(); }

    const std::string& name() const { return name_; }
    Folder& folder() const { return folder_; }

    /// Opens them if need be.
    TableFiles& files();
    bool isOpen() const { return files_ != nullptr; }
    void open(Opening opening);
    void close();

    /// While this is held, the table shows whole commits only.
    HeldLock lockForReading();
    /// As the open transaction has left it, even if deleted; nothing if there is no such row.
    std::optional<Record> read(RowNumber row);
    /// With those that the open transaction has added.
    RowNumber rowCount();
    Record blank();

    /// Set while a transaction names the table.
    std::optional<Pending> pending;
    /// Goes up whenever we change the table, so that rows read ahead can be known to be stale.
    std::uint64_t changes = 0;

private:
    Folder& folder_;
    std::string name_;
    std::unique_ptr<TableFiles> files_;
};

} // namespace borvantis::store
