#include "platform/store/engine/replacement.h"

#include "platform/store/engine/container.h"
#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"

#include <QScopeGuard>

#include <future>

namespace borvantis::store {
namespace {

/// Should a crash leave one behind, it matches "*.TB*", which is cleared out after every pack.
const char* const stagedSuffix = ".TBN";
constexpr std::size_t rowsPerWrite = 500;
/// Building the tags holds every key of those being built, so a large table's tags are built a few at a time, each
/// few from a pass of its own over the rows, and no more than about this much is held at once.
constexpr std::size_t keysAtOnce = 16 << 20;
constexpr std::size_t readBackBytes = 256 << 10;

} // namespace

Replacement::Replacement(Folder& folder, Table& table, bool withIndex) : folder_(folder), table_(table)
{
    const QString file = folder.path + '/' + fileNameOf(table.name(), FileRole::rows);
    if (folder.isInTransaction())
        throw std::logic_error("The structure of " + table.name() + " was changed inside a transaction");
    if (folder.options.access == Access::readOnly)
        throw WriteRefused(file, "the database is open for reading only");
    if (folder.options.foreign)
        throw WriteRefused(file, "its structure belongs to another program");
    entry_.replaced = table.name();

    creating_ = folder.journal.lockForCreating();
    const auto settled = folder.journal.settle();
    names_ = folder.options.files->list(folder.path);
    if (!tableExists())
        return;
    if (!table.isOpen() || !table.files().opening.exclusive)
        table.open({.exclusive = true, .withIndex = withIndex});
    creating_ = {};
}

Replacement::~Replacement()
{
    try {
        table_.close();
        // Only once the journal is clear is it certain that nobody needs the new files.
        if (const auto settled = folder_.journal.settle(); !isCommitted_) {
            for (const auto& move : entry_.moves) {
                if (!move.from.isEmpty())
                    folder_.options.files->remove(folder_.path + '/' + move.from);
            }
        }
        if (&table_ == folder_.container())
            table_.files();
    } catch (const Failure&) {
        // What is left over does no harm, and the next use of the table reports anything that is still wrong.
    }
}

bool Replacement::has(FileRole role) const
{
    return !findFile(names_, fileNameOf(table_.name(), role)).isEmpty();
}

QString Replacement::targetName(FileRole role) const
{
    const QString name = fileNameOf(table_.name(), role);
    return has(role) ? findFile(names_, name) : name;
}

SharedFile Replacement::stage(FileRole role)
{
    const QString name = targetName(role) + stagedSuffix;
    const QString path = folder_.path + '/' + name;
    // The rows' file is moved last, since it is by that file that a table is known to exist.
    entry_.moves.insert(entry_.moves.begin(), {name, targetName(role)});
    SharedFile file(folder_.options.files->open(path, os::OpenMode::create), path, folder_.options.patience);
    file->truncate(0);
    return file;
}

void Replacement::defineTags(const std::vector<TableTag>& tags, const Layout& layout)
{
    Structure named;
    for (TableTag tag : tags) {
        tag.name = upperName(tag.name);
        named.set(tag);
    }
    for (const TableTag& tag : named.tags)
        tags_.push_back(Tag::define(folder_.path + '/' + targetName(FileRole::rows), tag, layout));
    planTags(0);
}

void Replacement::planTags(std::size_t rows)
{
    tagGroups_.clear();
    std::size_t held = 0;
    for (std::size_t at = 0; at < tags_.size(); ++at) {
        const std::size_t bytes = rows * (tags_[at].keyLength + sizeof(RowNumber));
        if (tagGroups_.empty() || (held > 0 && held + bytes > keysAtOnce)) {
            tagGroups_.emplace_back();
            held = 0;
        }
        tagGroups_.back().push_back(at);
        held += bytes;
    }
    gatherKeys(0, rows);
}

void Replacement::gatherKeys(std::size_t group, std::size_t rows)
{
    keys_.clear();
    if (group >= tagGroups_.size())
        return;
    for (const std::size_t at : tagGroups_[group]) {
        keys_.emplace_back(tags_[at]);
        keys_.back().reserve(rows);
    }
}

void Replacement::expectRows(std::size_t rows)
{
    if (written_ > 0)
        throw std::logic_error("The rows of " + table_.name() + " were announced after they came");
    planTags(rows);
}

Record Replacement::startTable(std::string header, const std::vector<TableTag>& tags)
{
    markIndexed(header, !tags.empty());
    rows_ = stage(FileRole::rows);
    (*rows_)->write(0, header);
    layout_ = std::make_shared<Layout>(Layout::read(*rows_, table_.name()));
    defineTags(tags, *layout_);
    if (layout_->hasMemos()) {
        SharedFile memos = stage(FileRole::memos);
        memos->write(0, MemoFile::emptyFile());
        layout_->memos = std::make_shared<MemoFile>(std::move(memos), layout_->charset);
    } else if (has(FileRole::memos)) {
        entry_.moves.push_back({{}, targetName(FileRole::memos)});
    }
    if (!tableExists() || table_.files().layout->columns != layout_->columns)
        columns_ = layout_->columns;
    return RecordAccess::make(layout_, layout_->blankRow);
}

void Replacement::addRow(Record record)
{
    waiting_.push_back(std::move(record));
    if (waiting_.size() == rowsPerWrite)
        writeRows();
}

void Replacement::collect(std::string_view row, RowNumber number)
{
    for (KeyCollector& keys : keys_)
        keys.add(row, number);
}

void Replacement::writeRows()
{
    std::vector<Record*> records;
    for (Record& record : waiting_)
        records.push_back(&record);
    if (layout_->memos)
        layout_->memos->store(records);

    const std::uint64_t offset = layout_->offsetOf(written_ + 1ULL);
    std::string bytes;
    for (const Record& record : waiting_) {
        collect(RecordAccess::bytes(record), ++written_);
        bytes += RecordAccess::bytes(record);
    }
    bytes += endMark;
    rows_->requireRoom(offset + bytes.size());
    (*rows_)->write(offset, bytes);
    waiting_.clear();
}

void Replacement::finishTable()
{
    writeRows();
    (*rows_)->write(Layout::dateOffset, changeDate(*layout_) + littleBytes(4, written_));
    (*rows_)->sync();
    if (layout_->memos)
        layout_->memos->file()->sync();
    if (!tags_.empty()) {
        writeIndex(
            [this](std::size_t) {
                // The rows are read back as they were written, in stretches.
                const std::size_t length = layout_->rowLength;
                const std::size_t most = std::max<std::size_t>(1, readBackBytes / length);
                for (RowNumber done = 0; done < written_;) {
                    const std::size_t count = std::min<std::size_t>(written_ - done, most);
                    const std::string rows = rows_->read(layout_->offsetOf(done + 1ULL), count * length);
                    for (std::size_t at = 0; at < rows.size(); at += length)
                        collect({rows.data() + at, length}, ++done);
                }
            },
            written_);
    } else if (has(FileRole::index))
        entry_.moves.push_back({{}, targetName(FileRole::index)});
}

void Replacement::buildIndex(const std::vector<TableTag>& tags, const RowProgress& progress)
{
    defineTags(tags, *table_.files().layout);
    const std::size_t rows = table_.files().rowCount();
    planTags(rows);
    const auto passOverRows = [&](std::size_t pass) {
        table_.files().forEachRow([this](std::string_view row, RowNumber number) { collect(row, number); },
                                  [&](std::size_t done, std::size_t total) {
                                      if (progress)
                                          progress(pass * total + done, tagGroups_.size() * total);
                                  });
    };
    passOverRows(0);
    writeIndex(passOverRows, rows);
}

void Replacement::writeIndex(const std::function<void(std::size_t pass)>& passOverRows, std::size_t rows)
{
    IndexFile index(stage(FileRole::index), tags_);
    // The first tags' keys were gathered as the rows went by, and each later few go over the rows again. Tags are
    // built in their order, so the file comes out as if all had been built together.
    for (std::size_t group = 0; group < tagGroups_.size(); ++group) {
        if (group > 0) {
            gatherKeys(group, rows);
            passOverRows(group);
        }
        // Each next tag's keys are sorted while the tree of the one before is built, which is half the time.
        std::future<Node> next;
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            const Node sorted = i == 0 ? keys_[i].takeSorted() : next.get();
            if (i + 1 < keys_.size())
                next = std::async(std::launch::async, [this, i] { return keys_[i + 1].takeSorted(); });
            buildTree(index, index.tags()[tagGroups_[group][i]], sorted);
            index.flush();
        }
        keys_.clear();
    }
    index.file()->sync();
}

void Replacement::removeTable()
{
    for (const FileRole role : {FileRole::rows, FileRole::memos, FileRole::index})
        entry_.moves.push_back({{}, targetName(role)});
    columns_.emplace();
}

void Replacement::commit()
{
    // Some shared drives refuse to rename a file that is open.
    rows_.reset();
    if (layout_)
        layout_->memos.reset();
    folder_.options.files->syncFolder(folder_.path);

    const Table* container = folder_.container();
    const bool enters = columns_ && container && container != &table_;
    folder_.begin(enters ? std::vector{container->name()} : std::vector<std::string>());
    auto undo = qScopeGuard([this] { folder_.rollBack(); });
    if (enters)
        enterTable(folder_, table_.name(), *columns_);
    undo.dismiss();
    folder_.commit(entry_);
    isCommitted_ = true;
}

} // namespace borvantis::store
