/*
 * Gathers one table's row changes in memory and, at commit, turns them into memo, tag and row
 * writes. put() and restore() edit the row map and, through list(), the sorted keys of the tags
 * that positions() has been asked for. At commit, prepare() compares each row's bytes before and
 * after to find the key changes, changeTrees() applies them, and write() hands over rows, header
 * and index. Later steps rely on what prepare() gathered, so their order matters.
 */
#include "platform/store/engine/pending.h"

#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"

namespace borvantis::store {
namespace {

// Tested before a row is added, so a run may pass it by less than one row: rows of 1000 bytes go
// out 1049 at a time.
constexpr std::size_t longestWrite = 1 << 20;

std::optional<std::string> keyIn(const Tag& tag, std::string_view row)
{
    return !row.empty() && tag.lists(row) ? std::optional(tag.keyOf(row)) : std::nullopt;
}

} // namespace

const Record* Pending::find(RowNumber row) const
{
    const auto found = changes_.find(row);
    return found == changes_.end() ? nullptr : &found->second.after;
}

RowNumber Pending::nextRow()
{
    locks_.lockHeader();
    if (!storedRows_)
        storedRows_ = files_.rowCount();
    // With 10 rows stored and 2 appended here, the next is 13, and the room asked for takes in the
    // end mark behind it. Only put() counts the row, so asking twice before it gives the same
    // number.
    const std::uint64_t row = std::uint64_t(*storedRows_) + appended_ + 1;
    files_.rows.requireRoom(files_.layout->offsetOf(row + 1) + 1);
    return static_cast<RowNumber>(row);
}

void Pending::numberColumns(Record& record)
{
    // A number that is drawn and not used only leaves a gap, so it is not taken back.
    for (const Field& field : files_.layout->fields) {
        if (field.counterOffset == 0)
            continue;
        // Four bytes of next value, then one of step: from 7 and 2 the record gets 7 and the file
        // 9, written at once rather than at the commit.
        const std::string counter = files_.rows.read(field.counterOffset, 5);
        field.setRaw(RecordAccess::bytes(record), counter.substr(0, 4));
        files_.rows->write(field.counterOffset, littleBytes(4, little(&counter[0], 4) + little(&counter[4], 1)));
    }
}

void Pending::requireTagsKept(const Change& change) const
{
    const std::string& after = RecordAccess::bytes(change.after);
    for (const Tag& tag : files_.tags()) {
        if (tag.isMaintainable)
            continue;
        // A new row touches every tag; the short circuit below then keeps its empty `before` from
        // being indexed.
        bool touched = change.before.empty();
        for (const Field* field : fieldsNamedIn(tag.expression + ' ' + tag.filter, *files_.layout)) {
            touched = touched || (!field ? change.before[0] != after[0]
                                         : field->raw(change.before) != field->raw(after) ||
                                               field->isNull(change.before) != field->isNull(after) ||
                                               RecordAccess::hasNewMemo(change.after, *field));
        }
        if (touched) {
            throw WriteRefused(files_.rows.path(), QString::fromStdString("its tag " + tag.name + " on " +
                                                                          tag.expression + " is not understood"));
        }
    }
}

void Pending::put(RowNumber row, Change change)
{
    const auto earlier = changes_.find(row);
    // Repeated puts keep the bytes on disc as `before`: A to B, then B to C, is held as A to C.
    if (earlier != changes_.end())
        change.before = earlier->second.before;
    // Must precede any change to our maps, so that a refusal leaves them as they were.
    requireTagsKept(change);
    // list() works out the old keys from the record in the map, so they must go before it is
    // replaced.
    if (earlier != changes_.end())
        list(row, false);
    else if (change.before.empty())
        ++appended_;
    changes_.insert_or_assign(changes_.end(), row, std::move(change));
    list(row, true);
}

void Pending::restore(RowNumber row, std::optional<Record> earlier)
{
    list(row, false);
    if (earlier) {
        changes_.at(row).after = std::move(*earlier);
        list(row, true);
    } else if (changes_.extract(row).mapped().before.empty()) {
        // Appended rows have to be taken back last first: with 11 and 12 appended to 10, dropping
        // 11 would make nextRow() give 12 again.
        --appended_;
    }
}

void Pending::list(RowNumber row, bool listed)
{
    for (auto& [tag, positions] : positions_) {
        if (auto key = keyIn(*tag, RecordAccess::bytes(*find(row))))
            listed ? void(positions.insert({std::move(*key), row})) : void(positions.erase({std::move(*key), row}));
    }
}

const std::set<Position>& Pending::positions(const Tag& tag)
{
    const auto [known, isNew] = positions_.try_emplace(&tag);
    // Built from all changes on the first request; from then on list() keeps it in step.
    if (isNew) {
        for (const auto& [row, change] : changes_) {
            if (auto key = keyIn(tag, RecordAccess::bytes(change.after)))
                known->second.insert({std::move(*key), row});
        }
    }
    return known->second;
}

void Pending::prepare()
{
    // A new row's number must have come from nextRow(), which fills storedRows_.
    if (appended_ > 0)
        locks_.lockRows(*storedRows_ + 1, appended_);
    if (const auto& memos = files_.layout->memos) {
        std::vector<Record*> records;
        for (auto& [row, change] : changes_)
            records.push_back(&change.after);
        wroteMemos_ = memos->store(records);
    }
    for (Tag& tag : files_.tags()) {
        if (!tag.isMaintainable)
            continue;
        for (const auto& [row, change] : changes_) {
            auto before = keyIn(tag, change.before);
            auto after = keyIn(tag, RecordAccess::bytes(change.after));
            // Also skips rows absent from the tag on both sides. A key going from A to B gives a
            // removal and an addition; a new row gives an addition only.
            if (before == after)
                continue;
            if (before)
                keyChanges_[&tag].push_back({{std::move(*before), row}, false});
            if (after)
                keyChanges_[&tag].push_back({{std::move(*after), row}, true});
        }
    }
}

void Pending::changeTrees()
{
    for (auto& [tag, changes] : keyChanges_) {
        // All of a tag's changes go in before the check, so a key may pass from one row to another
        // within a commit.
        changeTree(*files_.index, *tag, changes);
        if (tag->isUnique)
            requireUnique(*tag, changes);
    }
}

void Pending::requireUnique(Tag& tag, const std::vector<TreeChange>& changes)
{
    for (const TreeChange& change : changes) {
        TreeWalk walk(*files_.index, tag, {change.position.key}, true);
        if (!change.adds || !walk)
            continue;
        // The added row's own entry accounts for one match; a second neighbour with the same key
        // belongs to another row.
        walk.step();
        if (walk && walk.entry().key == change.position.key)
            throw WriteRefused(files_.rows.path(),
                               QString::fromStdString("its tag " + tag.name + " forbids equal keys"));
    }
}

void Pending::write()
{
    const Layout& layout = *files_.layout;
    std::string run;
    std::uint64_t start = 0;
    for (const auto& [row, change] : changes_) {
        // Rows 5, 6 and 9 take two writes, since 9 does not lie directly behind 6.
        if (!run.empty() && (layout.offsetOf(row) != start + run.size() || run.size() >= longestWrite))
            files_.rows->write(start, std::exchange(run, {}));
        if (run.empty())
            start = layout.offsetOf(row);
        run += RecordAccess::bytes(change.after);
    }
    // New rows have the highest numbers, so the last run ends with the newest and the end mark
    // goes right behind it.
    files_.rows->write(start, appended_ > 0 ? run + endMark : run);
    if (appended_ > 0)
        files_.writeRowCount(*storedRows_ + appended_);
    else
        files_.dateChange();
    if (changesKeys())
        files_.index->flush();
}

void Pending::syncMemos()
{
    if (wroteMemos_)
        files_.layout->memos->file()->sync();
}

void Pending::sync(bool withTags)
{
    files_.rows->sync();
    if (withTags && changesKeys())
        files_.index->file()->sync();
}

} // namespace borvantis::store
