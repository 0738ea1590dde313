/*
 * Turns rows, groups and totals into the bands that fill the pages. A Table records them as
 * entries and adds up its sums as they come; nothing is measured until setEach() puts the entries
 * through a Setting, which has the width and the typesetter. A streamed table holds no entries:
 * its listing runs at each setting, and a Stream passes on what it lists. Order matters, since a
 * note or a total also changes the band before it.
 */
#include "platform/print/table.h"

#include "platform/print/typesetter.h"

namespace borvantis::print {
namespace {

constexpr Millimetres sidePadding = 1.5;
constexpr Millimetres topPadding = 1;
/// A taller row may run over pages; a lower one moves to the next page whole.
constexpr Millimetres tallRow = 30;

bool isBlank(const Cell& cell)
{
    const auto* text = std::get_if<QString>(&cell.value);
    return text && text->isEmpty();
}

} // namespace

/// The bands of a table at one width.
class Table::Setting {
public:
    Setting(const Table& table, Typesetter& type, Millimetres width)
        : columns_(table.columns_), type_(type), plain_{.points = table.options_.points}, edges_{0}
    {
        Millimetres spare = width;
        for (const auto& column : columns_)
            spare -= column.width;
        // Columns of width 0 share the rest equally: at 190 mm with widths 30, 0 and 0, spare is
        // 160, each sharer gets 80, and edges_ becomes 0, 30, 110, 190. Without sharers the
        // division is never reached.
        const auto sharers = static_cast<double>(std::ranges::count(columns_, 0, &TableColumn::width));
        for (const auto& column : columns_)
            edges_.push_back(edges_.back() + (column.width > 0 ? column.width : spare / sharers));

        bands_.push_back(columnHeadings());
        headings_.push_back(std::make_shared<Band>(bands_.front()));
    }

    void add(const Entry& entry)
    {
        switch (entry.kind) {
        case Kind::row: return addRow(entry.cells);
        case Kind::under: return addUnder(entry.block, entry.fromColumn);
        case Kind::groupStart: return beginGroup(entry.cells.front().text(type_.dateOrder()));
        case Kind::groupEnd: return headings_.pop_back();
        case Kind::groupTotal: return addTotal(entry.cells, ink::quiet, 0.2);
        case Kind::total: return addTotal(entry.cells, ink::accent, 0.4);
        }
    }

    void addRemark(const QString& text)
    {
        Band band;
        const Style style{.points = plain_.points, .italic = true, .colour = ink::quiet};
        band.height = type_.set(band.marks, text, style, inside(0, columns_.size())) + 2 * topPadding;
        push(std::move(band));
    }

    /// Hands on every band but the last, which the next entry may still bind to itself.
    void handOn(const std::function<void(Band)>& take)
    {
        // There is a last band to hold back, since the constructor puts in the column headings and
        // one band stays behind each time. The next entry may take its rule away or tie it to
        // itself.
        for (std::size_t at = 0; at + 1 < bands_.size(); ++at)
            take(std::move(bands_[at]));
        bands_.erase(bands_.begin(), bands_.end() - 1);
    }

    void finish(const std::function<void(Band)>& take)
    {
        // Nothing follows the last band, so it must not wait for a next one. This must be the last
        // call, as it leaves bands_ empty.
        bands_.back().keepWithNext = false;
        for (Band& band : bands_)
            take(std::move(band));
        bands_.clear();
    }

private:
    // Runs from column `first` up to but not including `end`. With edges 0, 30, 110, 190,
    // inside(1, 2) starts at 31.5 and is 77 wide. The height stays 0, since the typesetter reads
    // only the corner and the width.
    QRectF inside(std::size_t first, std::size_t end) const
    {
        return {edges_[first] + sidePadding, topPadding, edges_[end] - edges_[first] - 2 * sidePadding, 0};
    }

    PlacedBox ruleAt(Millimetres y, QRgb colour = ink::rule, Millimetres weight = 0.1) const
    {
        return {.area = {0, y, edges_.back(), 0}, .outline = colour, .weight = weight};
    }

    // The band is as high as its highest cell. Callers add the rule themselves, after the tints,
    // because addUnder() removes the last box and expects it to be the rule.
    Band cellsBand(const Cells& cells, const Style& style, bool textRunsOn = false)
    {
        Band band;
        for (std::size_t at = 0; at < cells.size(); ++at) {
            const Cell& cell = cells[at];
            const Align align = columns_.at(at).holds == Holds::text ? Align::left : Align::right;
            // With textRunsOn, a label in column 0 before blank cells in 1 and 2 gets end = 3, and
            // so the width of all three columns.
            std::size_t end = at + 1;
            while (textRunsOn && align == Align::left && end < cells.size() && isBlank(cells[end]))
                ++end;
            const QString text = cell.text(type_.dateOrder());
            Millimetres height = std::holds_alternative<QString>(cell.value)
                                     ? type_.set(band.marks, text, cell.styled(style), inside(at, end), align)
                                     : type_.setLine(band.marks, text, cell.styled(style), inside(at, end), align);
            if (!cell.note.isEmpty()) {
                Style smaller = cell.styled(style);
                smaller.points -= 1;
                height += type_.set(band.marks, cell.note, smaller, inside(at, end).translated(0, height), align);
            }
            band.height = std::max(band.height, height + 2 * topPadding);
        }
        // Tints need a second pass: they fill the whole height of the band, which any later cell
        // could still raise.
        for (std::size_t at = 0; at < cells.size(); ++at)
            if (cells[at].tint != ink::none)
                band.marks.boxes.push_back({{edges_[at], 0, edges_[at + 1] - edges_[at], band.height}, cells[at].tint});
        return band;
    }

    Band columnHeadings()
    {
        Cells headings;
        for (const auto& column : columns_)
            headings.emplace_back(column.heading);
        Band band = cellsBand(headings, {.points = plain_.points - 0.5, .bold = true, .colour = ink::accent});
        band.marks.boxes = {{{0, 0, edges_.back(), band.height}, ink::tint}, ruleAt(band.height, ink::accent, 0.3)};
        band.keepWithNext = true;
        return band;
    }

    Band groupHeading(const QString& text)
    {
        const bool outermost = headings_.size() == 1;
        const Style style{.points = plain_.points + (outermost ? 1 : 0), .bold = true, .colour = ink::accent};
        const QRectF area = inside(0, columns_.size()).translated(0, outermost ? 2 : 0.5);
        Band band{.keepWithNext = true};
        band.height = area.top() + type_.set(band.marks, text, style, area) + topPadding;
        band.marks.boxes.push_back(ruleAt(band.height));
        return band;
    }

    void beginGroup(const QString& text)
    {
        // The heading goes out while headings_ still ends with the outer headings, so a page that
        // starts with it does not show it twice. Bands after it repeat the outer headings and then
        // this one with "(continued)".
        push(groupHeading(text));
        headings_.push_back(std::make_shared<Band>(joined({*headings_.back(), groupHeading(text + " (continued)")})));
    }

    void addRow(const Cells& cells)
    {
        Band band = cellsBand(cells, plain_);
        band.mayBreak = band.height > tallRow;
        band.marks.boxes.push_back(ruleAt(band.height));
        push(std::move(band));
    }

    // Content without height must return before the band above is touched, or that band would lose
    // its rule with nothing below to carry it. A second note under the same row takes the rule
    // from the first.
    void addUnder(const Block& block, int fromColumn)
    {
        const QRectF area = inside(fromColumn, columns_.size());
        Band content = joined(block(type_, area.width()));
        if (content.height == 0)
            return;
        // The rule under the row moves down, so that the row and what belongs to it read as one.
        bands_.back().marks.boxes.pop_back();
        bands_.back().keepWithNext = true;
        Band band{.height = content.height + topPadding, .mayBreak = content.height > tallRow};
        band.marks.add(std::move(content.marks), {area.left(), 0});
        band.marks.boxes.push_back(ruleAt(band.height));
        push(std::move(band));
    }

    void addTotal(const Cells& cells, QRgb ruleColour, Millimetres weight)
    {
        // A total alone at the top of a page would be the total of nothing.
        bands_.back().keepWithNext = true;
        Band band = cellsBand(cells, {.points = plain_.points, .bold = true}, true);
        band.marks.boxes.push_back(ruleAt(0, ruleColour, weight));
        push(std::move(band));
    }

    void push(Band band)
    {
        // Shared rather than copied, so a band keeps its heading after the end of the group has
        // popped it from headings_.
        band.heading = headings_.back();
        bands_.push_back(std::move(band));
    }

    const std::vector<TableColumn>& columns_;
    Typesetter& type_;
    Style plain_;
    std::vector<Millimetres> edges_;
    std::vector<std::shared_ptr<const Band>> headings_; ///< to repeat: for the table, then inside each open group
    Bands bands_;
};

Table::Table(std::vector<TableColumn> columns, TableOptions options)
    : columns_(std::move(columns)), options_(std::move(options)), sums_{Cells(columns_.size(), Decimal())}
{}

void Table::row(Cells cells)
{
    // A figure goes into every open level at once: inside two nested groups, 10 is added to three
    // sums, so endGroup() has nothing to pass up. This comes before list(), which drops the row in
    // a summary. A sum takes its places from the latest cell.
    for (std::size_t at = 0; at < cells.size(); ++at)
        if (columns_.at(at).holds == Holds::sums && cells[at].number())
            for (Cells& sums : sums_)
                sums[at] = {*sums[at].number() + *cells[at].number(), cells[at].places};
    list(std::move(cells));
}

void Table::uncountedRow(Cells cells)
{
    std::ranges::transform(cells, cells.begin(), &Cell::quiet);
    list(std::move(cells));
}

void Table::list(Cells cells)
{
    // Set even for a row that is not printed or not counted, so that such a table does not get the
    // remark for an empty one.
    hasRows_ = true;
    if (!options_.summaryOnly)
        keep({Kind::row, std::move(cells)});
}

void Table::under(Block block, int fromColumn)
{
    // In a summary the row above was not kept, so a note would land under some other band.
    if (block && !options_.summaryOnly)
        keep({Kind::under, {}, std::move(block), fromColumn});
}

void Table::beginGroup(QString heading)
{
    keep({Kind::groupStart, {std::move(heading)}});
    sums_.emplace_back(columns_.size(), Decimal());
}

void Table::endGroup(const QString& totalLabel)
{
    // The total goes before the end, while the group's heading is still the one to repeat. Each
    // call needs its own beginGroup(), since the first set of sums is the table's.
    if (!totalLabel.isEmpty())
        keep({Kind::groupTotal, totalsOf(totalLabel, sums_.back())});
    keep({Kind::groupEnd});
    sums_.pop_back();
}

void Table::total(const QString& label)
{
    totalRow(totalsOf(label, sums_.front()));
}

void Table::totalRow(Cells cells)
{
    keep({Kind::total, std::move(cells)});
}

/// Where the entries of a streamed table go as it is set. Until a row comes they wait, since a table with none
/// begins with its remark.
struct Table::Stream {
    Setting& setting;
    const std::function<void(Band)>& take;
    std::vector<Entry> waiting;

    void add(Entry entry, bool hasRows)
    {
        // list() sets hasRows_ before it keeps a row, so the first row lets out itself and all
        // that waited. In a summary, the next heading, total or group end does so.
        waiting.push_back(std::move(entry));
        if (hasRows)
            flush();
    }

    void flush()
    {
        for (const Entry& entry : waiting) {
            setting.add(entry);
            setting.handOn(take);
        }
        waiting.clear();
    }
};

Table Table::streamed(std::vector<TableColumn> columns, TableOptions options, Listing list)
{
    Table table(std::move(columns), std::move(options));
    table.listing_ = std::move(list);
    return table;
}

void Table::keep(Entry entry)
{
    if (stream_)
        stream_->add(std::move(entry), hasRows_);
    else
        entries().push_back(std::move(entry));
}

std::vector<Table::Entry>& Table::entries()
{
    if (entries_.use_count() > 1)
        entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    return *entries_;
}

Table::Cells Table::totalsOf(const QString& label, const Cells& sums) const
{
    Cells cells(columns_.size());
    cells.front() = label;
    for (std::size_t at = 0; at < cells.size(); ++at)
        if (columns_[at].holds == Holds::sums)
            cells[at] = sums[at];
    return cells;
}

Bands Table::operator()(Typesetter& type, Millimetres width) const
{
    Bands bands;
    // An entry makes at most one band; the other two are the column headings and the remark. A
    // streamed table has no entries, so its vector grows as it fills.
    bands.reserve(entries_->size() + 2);
    setEach(type, width, [&](Band band) { bands.push_back(std::move(band)); });
    return bands;
}

void Table::setEach(Typesetter& type, Millimetres width, const std::function<void(Band)>& take) const
{
    Setting setting(*this, type, width);
    if (listing_) {
        // A new table for each setting starts its sums at zero, so setting twice does not double
        // the totals.
        Table fresh(columns_, options_);
        Stream stream{setting, take, {}};
        fresh.stream_ = &stream;
        listing_(fresh);
        // The remark must come before flush(), so that headings and totals that waited for a row
        // stand below it.
        if (!fresh.hasRows_)
            setting.addRemark(options_.whenEmpty);
        stream.flush();
        setting.finish(take);
        return;
    }
    if (!hasRows_)
        setting.addRemark(options_.whenEmpty);
    for (const Entry& entry : *entries_) {
        setting.add(entry);
        setting.handOn(take);
    }
    setting.finish(take);
}

} // namespace borvantis::print
