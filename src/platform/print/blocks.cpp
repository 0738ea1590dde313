/*
 * Builds blocks: closures that hold their content and set it into bands when given a typesetter
 * and a width. The simple ones draw one band through drawn(), while stack(), beside(), together()
 * and section() call other blocks and arrange or mark what comes back. A block without content
 * yields no bands, and the combining blocks rely on this to leave out gaps, captions and whole
 * rows.
 */
#include "platform/print/blocks.h"

#include "platform/print/typesetter.h"

namespace borvantis::print {
namespace {

constexpr Millimetres gutter = 8;
constexpr Millimetres handwriting = 7.5; ///< the height of a line to write on
constexpr Millimetres padding = 2.5;

PlacedBox rule(Millimetres x, Millimetres y, Millimetres width)
{
    return {.area = {x, y, width, 0}, .outline = ink::rule};
}

Bands bandsOf(const Block& block, Typesetter& type, Millimetres width)
{
    // Calling an empty std::function would throw, so an empty block is turned into no bands here.
    return block ? block(type, width) : Bands();
}

/// A block of one band.
Block drawn(std::function<void(Band&, Typesetter&, Millimetres width)> draw)
{
    // Each call starts with a fresh band, so the same block can be set again at another width.
    return [draw = std::move(draw)](Typesetter& type, Millimetres width) {
        Bands bands(1);
        draw(bands.front(), type, width);
        return bands;
    };
}

Band factBand(const Fact& fact, Blanks blanks, Millimetres labelWidth, Typesetter& type, Millimetres width)
{
    const QString value = fact.value.text(type.dateOrder());
    // Lowers the text so that a value of one line, with the 0.8 below it, fills exactly the 7.5 of
    // a line for handwriting.
    const Millimetres top = blanks == Blanks::ruled ? handwriting - style::body.lineHeight() - 0.8 : 0;
    Band band{.mayBreak = true};
    const Millimetres label = type.set(band.marks, fact.label, style::label, {0, top + 0.35, labelWidth - 2, 0});
    const Millimetres text =
        type.set(band.marks, value, fact.value.styled(style::body), {labelWidth, top, width - labelWidth, 0});
    // The taller of label and value decides, as either may wrap onto more lines.
    band.height = top + std::max(label, text) + 0.8;
    if (blanks == Blanks::ruled)
        band.marks.boxes.push_back(rule(labelWidth, band.height, width - labelWidth));
    return band;
}

Block signatureBox(Signature signature)
{
    return drawn([signature = std::move(signature)](Band& band, Typesetter& type, Millimetres width) {
        constexpr Millimetres labelWidth = 12;
        const Millimetres inner = width - 2 * padding;
        const auto entry = [&](Millimetres y, const char* label, const QString& value) {
            type.setLine(band.marks, label, style::label, {padding, y + 0.35, labelWidth, 0});
            type.setLine(band.marks, value, style::body, {padding + labelWidth, y, inner - labelWidth, 0});
            // A blank value gets a line to write on. "Signed" is passed without a value, so it
            // always has one.
            if (value.isEmpty())
                band.marks.boxes.push_back(rule(padding + labelWidth, y + 3.8, inner - labelWidth));
        };
        band.height = 29;
        band.marks.boxes.push_back({.area = {0, 0, width, band.height}, .outline = ink::rule});
        type.setLine(band.marks, signature.role.toUpper(), style::caption, {padding, 2, inner, 0});
        if (!signature.missing.isEmpty()) {
            type.setLine(band.marks, signature.missing, {.bold = true, .colour = ink::warning}, {padding, 14, inner, 0},
                         Align::centre);
            // Leaves the frame and the role but no entries, so there is no line to sign on.
            return;
        }
        entry(10.5, "Signed", {});
        entry(16.8, "Name", signature.name);
        entry(22.8, "Date", signature.date.toText(type.dateOrder()));
    });
}

} // namespace

Block stack(Blocks blocks, Millimetres gap)
{
    return [blocks = std::move(blocks), gap](Typesetter& type, Millimetres width) {
        Bands all;
        for (const Block& block : blocks) {
            Bands bands = bandsOf(block, type, width);
            // The gap is added between two blocks that both have bands, so an empty block in the
            // middle does not double it.
            if (!bands.empty() && !all.empty())
                all.push_back({.height = gap, .isGap = true});
            std::ranges::move(bands, std::back_inserter(all));
        }
        return all;
    };
}

Block beside(Blocks blocks)
{
    return [blocks = std::move(blocks)](Typesetter& type, Millimetres width) {
        // Adding one gutter to the width makes up for the last column having none after it. For
        // two blocks in 180, the step is 94 and each column 86, so the second runs from 94 to 180.
        const Millimetres step = (width + gutter) / static_cast<double>(blocks.size());
        Band row;
        Millimetres x = 0;
        for (const Block& block : blocks) {
            // Joining drops the columns' own flags and headings. The row is thus one band that may
            // not break unless it is taller than a page.
            Band column = joined(bandsOf(block, type, step - gutter));
            row.marks.add(std::move(column.marks), {x, 0});
            row.height = std::max(row.height, column.height);
            x += step;
        }
        return row.height > 0 ? Bands{std::move(row)} : Bands();
    };
}

Block together(Block block)
{
    return [block = std::move(block)](Typesetter& type, Millimetres width) {
        Bands bands = bandsOf(block, type, width);
        for (Band& band : bands) {
            // Compared by address, to find the last band: it must stay free, or the block would be
            // tied to whatever follows it.
            band.keepWithNext = &band != &bands.back();
            // A band that may break counts as just its least piece when room is reckoned, which
            // would let the block start too low on the page.
            band.mayBreak = false;
        }
        return bands;
    };
}

Block paragraph(QString text, Style style)
{
    const bool blank = text.trimmed().isEmpty();
    // Blank text gives an empty block rather than a band without height, so that a stack puts no
    // gap around it.
    return when(!blank, drawn([=](Band& band, Typesetter& type, Millimetres width) {
        band.height = type.set(band.marks, text, style, {0, 0, width, 0});
        band.mayBreak = true;
    }));
}

Block section(QString caption, Blocks blocks)
{
    return [caption, content = stack(std::move(blocks), 1.5)](Typesetter& type, Millimetres width) {
        Bands bands = content(type, width);
        // The content is set first, because whether it has any bands decides if the caption is
        // printed.
        if (bands.empty())
            return bands;
        // Keeps the caption on the page where its content starts.
        Band head{.keepWithNext = true};
        const Millimetres ruleAt = type.set(head.marks, caption.toUpper(), style::caption, {0, 0, width, 0}) + 0.6;
        head.marks.boxes.push_back(rule(0, ruleAt, width));
        head.height = ruleAt + 1.6;
        bands.insert(bands.begin(), std::move(head));
        return bands;
    };
}

Block party(QString caption, QString name, QString address)
{
    // lines() drops blank texts, so the writing lines appear when both name and address are blank.
    // With one of them given, the other is simply left out.
    if (lines({name, address}).isEmpty())
        return section(caption, {writingLines(5)});
    return section(caption, {stack({paragraph(name, style::name), paragraph(address)}, 0.5)});
}

Block facts(std::vector<Fact> facts, Blanks blanks, Millimetres labelWidth)
{
    return [facts = std::move(facts), blanks, labelWidth](Typesetter& type, Millimetres width) {
        Bands bands;
        for (const Fact& fact : facts)
            if (blanks == Blanks::ruled || !fact.value.text(type.dateOrder()).trimmed().isEmpty())
                bands.push_back(factBand(fact, blanks, labelWidth, type, width));
        return bands;
    };
}

Block keyFigure(QString label, QString figure)
{
    return drawn([=](Band& band, Typesetter& type, Millimetres width) {
        constexpr Millimetres figureWidth = 48;
        band.height = 11;
        band.marks.boxes.push_back({.area = {0, 0, width, band.height}, .fill = ink::tint});
        band.marks.boxes.push_back({.area = {0, 0, 1, band.height}, .fill = ink::accent});
        // The label ends at width - 52 and the figure's area starts at width - 49.5, so the two
        // never meet.
        type.setLine(band.marks, label, style::name, {4, 3.5, width - figureWidth - 8, 0});
        type.setLine(band.marks, figure, {.points = 13, .bold = true, .colour = ink::accent},
                     {width - figureWidth - 1.5, 2.65, figureWidth, 0}, Align::right);
    });
}

Block notice(QString text)
{
    return drawn([=](Band& band, Typesetter& type, Millimetres width) {
        const QRectF inside(padding, 1.8, width - 2 * padding, 0);
        // The text is set before the frame, whose height depends on how many lines it took. The
        // 1.8 above the text is repeated below it.
        band.height = type.set(band.marks, text, {.bold = true, .colour = ink::warning}, inside) + 2 * inside.top();
        band.marks.boxes.push_back({.area = {0, 0, width, band.height}, .outline = ink::warning, .weight = 0.3});
    });
}

Block writingLines(int count)
{
    return [count](Typesetter&, Millimetres width) {
        // Separate bands, so a long run of lines can go over pages between any two of them.
        return Bands(count, {.height = handwriting, .marks = {.boxes = {rule(0, handwriting, width)}}});
    };
}

Block tickBoxes(QStringList choices, int columns)
{
    Blocks rows;
    // The number of columns must be above zero, as the loop advances by it.
    for (qsizetype first = 0; first < choices.size(); first += columns) {
        Blocks row;
        for (const QString& choice : choices.mid(first, columns))
            row.push_back(drawn([=](Band& band, Typesetter& type, Millimetres width) {
                band.marks.boxes.push_back({.area = {0, 1, 3.6, 3.6}, .outline = ink::quiet});
                band.height = type.set(band.marks, choice, style::body, {6, 0.8, width - 6, 0}) + 0.8;
            }));
        // Fills a short last row with empty blocks, so that its choices keep the column width.
        // Five choices in two columns end with one choice and one blank share.
        row.resize(columns);
        rows.push_back(beside(std::move(row)));
    }
    return stack(std::move(rows), 1.2);
}

Block signatures(std::vector<Signature> signatures)
{
    Blocks boxes;
    std::ranges::transform(signatures, std::back_inserter(boxes), signatureBox);
    // A single signature gets half the width, not all of it. With none, both shares are empty and
    // nothing is printed.
    boxes.resize(std::max<std::size_t>(boxes.size(), 2));
    return beside(std::move(boxes));
}

} // namespace borvantis::print
