#pragma once

#include "platform/store/engine/folder.h"

namespace borvantis::store {

/// A table's new files, written beside the old under other names and then put in their place in one commit with
/// the container's entry. Without commit() the table stays as it was.
class Replacement {
public:
    /// Takes the table, if it exists, for our use alone. Throws WriteRefused or TableInUse.
    Replacement(Folder& folder, Table& table, bool withIndex = true);
    Replacement(const Replacement&) = delete;
    ~Replacement();

    bool tableExists() const { return has(FileRole::rows); }

    /// Starts new rows, memos and tags. Returns an empty row of the new table.
    Record startTable(std::string header, const std::vector<TableTag>& tags);
    /// About how many rows will come, so that a large table's tags are built a few at a time, in flat memory.
    void expectRows(std::size_t rows);
    void addRow(Record record);
    void finishTable();

    /// Or else: new tags over the old rows.
    void buildIndex(const std::vector<TableTag>& tags, const RowProgress& progress);
    /// Or else: no table at all.
    void removeTable();

    void commit();

private:
    bool has(FileRole role) const;
    QString targetName(FileRole role) const;
    SharedFile stage(FileRole role);
    void defineTags(const std::vector<TableTag>& tags, const Layout& layout);
    /// Shares the tags out into groups whose keys can be held together; the first is gathered as the rows go by.
    void planTags(std::size_t rows);
    void gatherKeys(std::size_t group, std::size_t rows);
    void collect(std::string_view row, RowNumber number);
    void writeRows();
    void writeIndex(const std::function<void(std::size_t pass)>& passOverRows, std::size_t rows);

    Folder& folder_;
    Table& table_;
    HeldLock creating_;
    QStringList names_;
    JournalEntry entry_;
    bool isCommitted_ = false;

    std::optional<SharedFile> rows_;
    std::shared_ptr<Layout> layout_;
    std::vector<Record> waiting_;
    RowNumber written_ = 0;
    std::vector<Tag> tags_;
    std::vector<std::vector<std::size_t>> tagGroups_; ///< by their place among the tags
    std::vector<KeyCollector> keys_;                  ///< of the group being gathered
    /// For the container's entry, if that is to change.
    std::optional<std::vector<TableColumn>> columns_;
};

} // namespace borvantis::store
