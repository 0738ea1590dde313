#include "platform/store/selection.h"

#include "platform/store/engine/folder.h"
#include "platform/store/errors.h"

#include <algorithm>
#include <chrono>

namespace borvantis::store {
namespace {

constexpr RowNumber lastRow = 0xFFFF'FFFF;
constexpr std::size_t largestBatch = 256;
/// A walk in the order of the rows reads one stretch of the file at a time, up to so many bytes, however narrow the
/// rows: a whole table read front to back, as the tender chart reads the tenderers, costs a round trip for each
/// stretch on a shared drive, and so many bytes move in little more than one.
constexpr std::size_t longestStretch = 256 << 10;
/// Up to so many keys are counted, not estimated.
constexpr std::size_t fewKeys = 1000;

Entry entryAt(const Position& position)
{
    return {position.key, position.row};
}

Tag* tagOf(const Selection& selection)
{
    return selection.tag.empty() ? nullptr : &selection.table->files().tag(selection.tag);
}

/// The most rows that one visit to the table gathers: entries of a tag, whose rows may lie anywhere, or a stretch of
/// rows in their order.
std::size_t largestBatchOf(const Selection& selection)
{
    if (!selection.tag.empty())
        return largestBatch;
    const std::size_t rowLength = std::max<std::size_t>(selection.table->files().layout->rowLength, 1);
    return std::max(largestBatch, longestStretch / rowLength);
}

/// Whether going forwards through the selection is going forwards through what is stored.
bool ascends(const Selection& selection)
{
    const Tag* tag = tagOf(selection);
    return selection.backwards == (tag && tag->descending);
}

/// Reads each stretch of the file. The rows of the contracts of a page of suppliers lie all over the table and cost
/// a call each, so where a call turns out to cost a round trip, as on a shared drive, the folder's readers read the
/// rest of a batch together, and their round trips overlap. On a local disc a call costs less than handing it to
/// another thread, and the rest are handed to the system in one call. The reads are made under the lock that this
/// thread holds, which is the program's, and nothing but the bytes is shared.
std::vector<std::string> readStretches(Readers& readers, const SharedFile& file,
                                       const std::vector<std::pair<std::uint64_t, std::size_t>>& stretches)
{
    constexpr std::size_t fewestToOverlap = 4;
    // A read from the machine's own cache takes a few microseconds, a round trip over an office network a tenth
    // of a millisecond or more.
    constexpr auto roundTrip = std::chrono::microseconds(50);
    std::vector<std::string> read(stretches.size());
    const auto readOne = [&](std::size_t at) { read[at] = file.readUpTo(stretches[at].first, stretches[at].second); };
    std::size_t at = 0;
    // Too few to be worth overlapping are read in turn, untimed.
    if (stretches.size() > fewestToOverlap) {
        // The quicker of the first two reads tells, so that one held up by the machine's other work is not taken
        // for a round trip.
        auto quickest = std::chrono::steady_clock::duration::max();
        for (; at < 2; ++at) {
            const auto start = std::chrono::steady_clock::now();
            readOne(at);
            quickest = std::min(quickest, std::chrono::steady_clock::now() - start);
        }
        if (quickest >= roundTrip && file->readsOverlap()) {
            readers.share(stretches.size() - at, [&](std::size_t more) { readOne(at + more); });
            return read;
        }
    }
    if (stretches.size() - at <= fewestToOverlap) {
        for (; at < stretches.size(); ++at)
            readOne(at);
        return read;
    }
    // More go to the system together, since a call costs more than reading a row from its cache.
    auto rest = file.readEachUpTo(std::span(stretches).subspan(at));
    std::move(rest.begin(), rest.end(), read.begin() + std::ptrdiff_t(at));
    return read;
}

/// One visit to a table, under one lock, that gathers the next rows of a selection.
class Scan {
public:
    Scan(const Selection& selection, bool forwards)
        : selection_(selection),
          table_(*selection.table),
          reading_(table_.lockForReading()),
          files_(table_.files()),
          tag_(tagOf(selection)),
          up_(forwards == ascends(selection))
    {}

    std::vector<Found> rows(const Position* from, bool inclusive, std::size_t count)
    {
        const auto& edge = up_ ? selection_.lowest : selection_.highest;
        Position start = edge  ? *edge
                         : up_ ? Position{}
                               : Position{std::string(tag_ ? tag_->keyLength : 0, '\xFF'), lastRow};
        if (from && !isBefore(entryAt(*from), entryAt(start))) {
            start = *from;
            start.row += inclusive ? 0 : up_ ? 1 : -1;
        }
        wanted_ = count;
        found_.reserve(count);
        tag_ ? inTag(start) : inRowOrder(start.row);
        return std::move(found_);
    }

private:
    bool isBefore(const Entry& a, const Entry& b) const { return up_ ? a < b : b < a; }
    bool wantsMore() const { return found_.size() < wanted_; }
    const Record* changed(RowNumber row) const { return table_.pending ? table_.pending->find(row) : nullptr; }

    void offer(const Entry& entry, Record record)
    {
        if (selection_.withDeleted || !record.isDeleted())
            found_.push_back({{std::string(entry.key), entry.row}, std::move(record)});
    }

    void inRowOrder(std::int64_t row)
    {
        const std::int64_t stored = files_.keptRowCount();
        const std::int64_t total = stored + (table_.pending ? table_.pending->appended() : 0);
        const std::size_t length = files_.layout->rowLength;
        std::string stretch;
        std::int64_t first = 0;
        std::int64_t count = 0;
        for (row = up_ ? std::max<std::int64_t>(row, 1) : std::min(row, total); row >= 1 && row <= total && wantsMore();
             row += up_ ? 1 : -1) {
            const Entry entry{{}, static_cast<RowNumber>(row)};
            if (const Record* record = changed(entry.row)) {
                offer(entry, *record);
                continue;
            }
            if (row < first || row >= first + count) {
                // Longer each time, to get through a run of deleted rows.
                const auto least = std::int64_t(wanted_ - found_.size());
                count = std::clamp<std::int64_t>(2 * count, least,
                                                 std::max(least, std::int64_t(largestBatchOf(selection_))));
                count = std::min(count, up_ ? stored - row + 1 : row);
                first = up_ ? row : row - count + 1;
                stretch = files_.readRows(static_cast<RowNumber>(first), static_cast<std::size_t>(count));
            }
            offer(entry, RecordAccess::make(files_.layout, stretch.substr(std::size_t(row - first) * length, length)));
        }
    }

    void inTag(const Position& start)
    {
        static const std::set<Position> none;
        const auto& own = table_.pending ? table_.pending->positions(*tag_) : none;
        if (up_)
            merge(start, own.lower_bound(start), own.end());
        else
            merge(start, std::make_reverse_iterator(own.upper_bound(start)), own.rend());
    }

    /// The open transaction's rows stand in for whatever the tag still says of them. Stored rows are read a batch
    /// at a time, neighbours in one call, since on a shared drive each call is a round trip.
    template <class Iterator>
    void merge(const Position& start, Iterator own, Iterator ownEnd)
    {
        const auto& end = up_ ? selection_.highest : selection_.lowest;
        std::vector<Position> batch; // an own row has no stored bytes to read
        std::vector<bool> isOwnRow;
        for (TreeWalk walk(*files_.index, *tag_, entryAt(start), up_); wantsMore();) {
            batch.clear();
            isOwnRow.clear();
            bool ended = false;
            while (batch.size() < wanted_ - found_.size()) {
                if (!walk && own == ownEnd) {
                    ended = true;
                    break;
                }
                const bool isOwn = own != ownEnd && (!walk || isBefore(entryAt(*own), walk.entry()));
                const Entry entry = isOwn ? entryAt(*own) : walk.entry();
                if (end && isBefore(entryAt(*end), entry)) {
                    ended = true;
                    break;
                }
                if ((!selection_.filter || selection_.filter(entry.key)) && (isOwn || !changed(entry.row))) {
                    batch.push_back({std::string(entry.key), entry.row});
                    isOwnRow.push_back(isOwn);
                }
                isOwn ? void(++own) : walk.step();
            }
            auto stored = storedRows(batch, isOwnRow);
            for (std::size_t at = 0; at < batch.size(); ++at) {
                const Entry entry = entryAt(batch[at]);
                offer(entry,
                      isOwnRow[at] ? *changed(entry.row) : RecordAccess::make(files_.layout, std::move(stored.at(at))));
            }
            if (ended)
                return;
        }
    }

    /// The stored rows of a batch, by its places; empty for its own rows. Rows that lie close together in the table
    /// are read in one call, with the few between them.
    std::vector<std::string> storedRows(const std::vector<Position>& batch, const std::vector<bool>& isOwnRow)
    {
        // Reading the rows between two wanted ones costs less than another round trip while they are fewer than
        // these bytes, which a network of an office moves in a fraction of a millisecond.
        constexpr std::size_t widestGapBytes = 16 << 10;
        constexpr std::size_t longestRead = 256 << 10;
        const Layout& layout = *files_.layout;
        const std::size_t rowLength = std::max<std::size_t>(layout.rowLength, 1);
        const RowNumber widestGap = std::max<RowNumber>(8, RowNumber(widestGapBytes / rowLength));
        const RowNumber widestSpan = std::max<RowNumber>(largestBatch, RowNumber(longestRead / rowLength));
        std::vector<std::size_t> places;
        std::vector<std::string> rows(batch.size());
        for (std::size_t at = 0; at < batch.size(); ++at) {
            if (isOwnRow[at])
                continue;
            // A transaction decides on the rows as they are stored now, whatever another program has written.
            if (const std::string* kept = table_.pending ? nullptr : files_.keptRow(batch[at].row))
                rows[at] = *kept;
            else
                places.push_back(at);
        }
        if (places.size() == 1) {
            // A look-up by key wants one row, which needs no runs gathered.
            const std::size_t at = places.front();
            if (batch[at].row == 0)
                files_.index->file().damaged("a tag lists a row that the table lacks");
            rows[at] = files_.rows.readUpTo(layout.offsetOf(batch[at].row), layout.rowLength);
            if (rows[at].size() != layout.rowLength)
                files_.index->file().damaged("a tag lists a row that the table lacks");
            files_.keepRow(batch[at].row, rows[at]);
            return rows;
        }
        std::sort(places.begin(), places.end(),
                  [&](std::size_t a, std::size_t b) { return batch[a].row < batch[b].row; });
        struct Run {
            std::size_t first, last;
        };
        std::vector<Run> runs;
        std::vector<std::pair<std::uint64_t, std::size_t>> stretches;
        for (std::size_t first = 0; first < places.size();) {
            const RowNumber low = batch[places[first]].row;
            std::size_t last = first;
            while (last + 1 < places.size() && batch[places[last + 1]].row - batch[places[last]].row <= widestGap &&
                   batch[places[last + 1]].row - low < widestSpan)
                ++last;
            const RowNumber high = batch[places[last]].row;
            if (low == 0)
                files_.index->file().damaged("a tag lists a row that the table lacks");
            runs.push_back({first, last});
            stretches.emplace_back(layout.offsetOf(low), std::size_t(high - low + 1) * layout.rowLength);
            first = last + 1;
        }
        std::vector<std::string> read = readStretches(table_.folder().readers, files_.rows, stretches);
        for (std::size_t run = 0; run < runs.size(); ++run) {
            std::string& stretch = read[run];
            const RowNumber low = batch[places[runs[run].first]].row;
            for (std::size_t at = runs[run].first; at <= runs[run].last; ++at) {
                const std::size_t offset = std::size_t(batch[places[at]].row - low) * layout.rowLength;
                if (offset + layout.rowLength > stretch.size())
                    files_.index->file().damaged("a tag lists a row that the table lacks");
                // A stretch of one row is that row.
                rows[places[at]] =
                    stretch.size() == layout.rowLength ? std::move(stretch) : stretch.substr(offset, layout.rowLength);
                files_.keepRow(batch[places[at]].row, rows[places[at]]);
            }
        }
        return rows;
    }

    const Selection& selection_;
    Table& table_;
    HeldLock reading_;
    TableFiles& files_;
    Tag* tag_;
    bool up_;
    std::size_t wanted_ = 0;
    std::vector<Found> found_;
};

/// The share of a table that a selection covers, going by the shape of its tag.
struct Extent {
    explicit Extent(const Selection& selection)
        : reading(selection.table->lockForReading()),
          files(selection.table->files()),
          tag(tagOf(selection)),
          total(selection.table->rowCount()),
          low(selection.lowest ? rank(*selection.lowest) : 0),
          width(std::max(0.0, (selection.highest ? rank(*selection.highest) : 1) - low))
    {}

    double rank(const Position& position) const
    {
        return tag ? rankOf(*files.index, *tag, entryAt(position)) : (position.row - 1.0) / std::max(total, 1.0);
    }

    HeldLock reading;
    TableFiles& files;
    Tag* tag;
    double total;
    double low;
    double width;
};

} // namespace

const std::string& bytesOf(const Found& found)
{
    return RecordAccess::bytes(found.record);
}

void Selection::narrow(const Key& key, Match match)
{
    const Tag* order = tagOf(*this);
    if (!order)
        throw std::logic_error("Rows of " + table->name() + " were sought without a tag");
    // Another program may have given the tag other columns than the ones that we know it by.
    if (key.size() > order->terms.size() || (match == Match::wholeKey && key.size() != order->terms.size())) {
        throw TableDamaged(table->files().index->file().path(),
                           QString::fromStdString("its tag " + tag + " is on " + order->expression +
                                                  ", which does not fit the values sought"));
    }
    const bool whole = match == Match::wholeKey || match == Match::wholeColumns;
    const std::string prefix = order->prefixOf(key, whole, table->files().layout->charset);

    // A prefix that is longer than the key lies between two keys, and so matches none.
    Position low{prefix, 0};
    Position high{prefix, lastRow};
    high.key.resize(order->keyLength, '\xFF');
    const bool oneEnd = match == Match::from || match == Match::upTo;
    const bool isLowEnd = (match == Match::from) != order->descending;
    if ((!oneEnd || isLowEnd) && (!lowest || *lowest < low))
        lowest = std::move(low);
    if ((!oneEnd || !isLowEnd) && (!highest || high < *highest))
        highest = std::move(high);
}

std::optional<Found> Selection::first() const
{
    auto found = Scan(*this, true).rows(nullptr, true, 1);
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

std::optional<Found> Selection::at(RowNumber row) const
{
    auto record = table->read(row);
    if (!record || (record->isDeleted() && !withDeleted))
        return std::nullopt;
    return Found{{{}, row}, std::move(*record)};
}

std::size_t Selection::count() const
{
    std::size_t count = 0;
    Walk walk(*this);
    for (bool found = walk.start(true); found; found = walk.step(true))
        ++count;
    return count;
}

std::size_t Selection::estimatedCount() const
{
    const Extent extent(*this);
    if (!extent.tag || (!lowest && !highest))
        return static_cast<std::size_t>(extent.total);
    std::size_t count = 0;
    for (TreeWalk walk(*extent.files.index, *extent.tag, lowest ? entryAt(*lowest) : Entry{}, true);
         walk && (!highest || walk.entry() <= entryAt(*highest)); walk.step()) {
        if (++count == fewKeys)
            return std::max(count, static_cast<std::size_t>(extent.width * extent.total));
    }
    return count;
}

Position Selection::positionOf(const Record& record, RowNumber row) const
{
    const Tag* order = tagOf(*this);
    return {order ? order->keyOf(RecordAccess::bytes(blank().copyFrom(record))) : "", row};
}

Record Selection::blank() const
{
    return table->blank();
}

bool Walk::fetch(const Position* from, bool inclusive, bool forwards, std::size_t count)
{
    ahead_ = Scan(selection_, forwards).rows(from, inclusive, count);
    std::reverse(ahead_.begin(), ahead_.end());
    aheadForwards_ = forwards;
    aheadIsAll_ = ahead_.size() < count;
    batch_ = count;
    changes_ = selection_.table->changes;
    return takeAhead();
}

bool Walk::takeAhead()
{
    if (ahead_.empty()) {
        aheadIsAll_ = false;
        return false;
    }
    current_ = std::move(ahead_.back());
    ahead_.pop_back();
    return true;
}

bool Walk::start(bool forwards)
{
    return fetch(nullptr, true, forwards, expected_);
}

bool Walk::step(bool forwards)
{
    if (!current_)
        return start(forwards);
    const bool goesOn = forwards == aheadForwards_ && changes_ == selection_.table->changes;
    if (goesOn && (!ahead_.empty() || aheadIsAll_))
        return takeAhead();
    return fetch(&current_->position, false, forwards, goesOn ? std::min(8 * batch_, largestBatchOf(selection_)) : 1);
}

bool Walk::seek(const Position& position, bool forwards)
{
    return fetch(&position, true, forwards, expected_);
}

bool Walk::seekFraction(double fraction)
{
    Position position;
    {
        const Extent extent(selection_);
        const double rank =
            extent.low + extent.width * std::clamp(ascends(selection_) ? fraction : 1 - fraction, 0.0, 1.0);
        position = extent.tag ? positionAt(*extent.files.index, *extent.tag, rank)
                              : Position{{}, static_cast<RowNumber>(rank * extent.total) + 1};
    }
    return fraction <= 0 ? start(true) : (fraction < 1 && seek(position, true)) || start(false);
}

double Walk::fraction() const
{
    const Extent extent(selection_);
    if (extent.width <= 0)
        return 0;
    const double share = std::clamp((extent.rank(current_.value().position) - extent.low) / extent.width, 0.0, 1.0);
    return ascends(selection_) ? share : 1 - share;
}

} // namespace borvantis::store
