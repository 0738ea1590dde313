/*
 * Lays out letters, reports and label sheets as documents of placed marks. For letters and reports
 * a Composer builds the head bands first, because their heights decide how much body fits on a
 * page; it then deals the body into pages and adds head and foot to each once the number of pages
 * is known. A short document is returned with its pages, a long one with a function that deals the
 * body again on demand. Labels skip all this and are placed on a fixed grid.
 */
#include "platform/print/stationery.h"

#include "platform/print/table.h"
#include "platform/print/typesetter.h"

namespace borvantis::print {
namespace {

constexpr Millimetres sideMargin = 16;
constexpr Millimetres topMargin = 13;
constexpr Millimetres bottomMargin = 19;
constexpr Millimetres underHead = 5;
/// A longer document is laid out again page by page as it is painted, rather than held: a whole firm's report runs to
/// thousands of pages.
constexpr std::size_t pagesAtHand = 40;

/// Sets the head and the foot of a document's pages, and deals its body between them.
class Composer {
public:
    // The members are initialised in the order of their declaration, and each leans on earlier
    // ones: from_ refers into this object's own copy of the stationery, so it outlives the
    // caller's, and width_ needs the document's paper.
    explicit Composer(const Stationery& stationery)
        : stationery_(stationery),
          from_(stationery_.from),
          type_(from_.dateOrder),
          document_{lines({stationery.title, stationery.reference}, " "), stationery.orientation},
          width_(document_.paper().width() - 2 * sideMargin)
    {}

    Band fullHead()
    {
        Band head;
        const Millimetres logo = placeLogo(head.marks, {60, 22});
        const QRectF right(width_ * 0.4, 0, width_ * 0.6, 0);
        const Millimetres firm =
            type_.set(head.marks, from_.name, {.points = 13, .bold = true, .colour = ink::accent}, right, Align::right);
        const Millimetres address =
            type_.set(head.marks, addressOnFewLines(), style::label, right.translated(0, firm + 0.5), Align::right);
        // The rule goes under the taller of the two sides. With a logo of 22, a name of 6 and an
        // address of 12, the text side is 18.5, so the rule lies at 25 and the title starts at 29.
        head.height = std::max(logo, firm + 0.5 + address) + 3;
        addRule(head, 4);
        addTitle(head, 17, width_);
        head.height += underHead;
        return head;
    }

    /// The title, with a small logo at its right.
    Band lowHead()
    {
        Band head;
        Marks logo;
        const Millimetres logoHeight = placeLogo(logo, {40, 11});
        // The logo is set in marks of its own because its width must be known before it can be
        // moved to the right edge, and it must be read before the marks are moved away.
        const Millimetres logoWidth = logo.images.empty() ? 0 : logo.images.front().area.width();
        head.marks.add(std::move(logo), {width_ - logoWidth, 0});
        addTitle(head, 13, width_ - (logoWidth > 0 ? logoWidth + 5 : 0));
        head.height = std::max(head.height, logoHeight) + 1.5;
        addRule(head, underHead);
        return head;
    }

    /// The pages are counted first, since every foot gives their number; a long document keeps only what it takes
    /// to lay them out again.
    Document compose(const std::shared_ptr<Composer>& self, Band firstHead, Band laterHead, Blocks body)
    {
        firstHead_ = std::move(firstHead);
        laterHead_ = std::move(laterHead);
        body_ = std::move(body);
        std::vector<Marks> bodies;
        std::size_t count = 0;
        // This pass both counts and lays out. From page 41 on nothing is kept, and the count alone
        // goes on. The blocks of a long document are run again later, so they must give the same
        // bands each time, or the pages would no longer match the count.
        deal([&](Marks marks) {
            if (++count <= pagesAtHand)
                bodies.push_back(std::move(marks));
            else
                bodies.clear();
        });
        if (count > pagesAtHand) {
            Document document = document_; // no pages yet; the composer must not hold itself
            // The function holds the composer through self, which keeps the body, the heads and
            // the typesetter alive for as long as the document may ask for its pages.
            document.later = std::make_shared<LaterPages>(
                LaterPages{count, [self, count](const auto& take) {
                               std::size_t at = 0;
                               self->deal([&](Marks marks) { take(self->pageOf(at++, count, std::move(marks))); });
                           }});
            return document;
        }
        for (std::size_t at = 0; at < bodies.size(); ++at)
            document_.pages.push_back(pageOf(at, count, std::move(bodies[at])));
        body_.clear();
        return std::move(document_);
    }

private:
    Millimetres placeLogo(Marks& marks, QSizeF room) const
    {
        if (from_.logo.isNull())
            return 0;
        // Scaled up or down until it meets one side of the room: a 400 by 100 image in 60 by 22
        // becomes 60 by 15. Without a logo the height is 0 and nothing is added.
        const QSizeF size = QSizeF(from_.logo.size()).scaled(room, Qt::KeepAspectRatio);
        marks.images.push_back({{{}, size}, from_.logo});
        return size.height();
    }

    /// A long address is run on, so that the letterhead stays a letterhead.
    QString addressOnFewLines() const
    {
        const QStringList all = lines(from_.address.split('\n')).split('\n');
        return all.size() <= 5 ? all.join('\n') : all.join(", ").left(500);
    }

    void addRule(Band& head, Millimetres gap) const
    {
        // A box of no height is a line; the PDF writer strokes it as one.
        head.marks.boxes.push_back({.area = {0, head.height, width_, 0}, .outline = ink::accent, .weight = 0.5});
        head.height += gap;
    }

    /// The title and the reference, with the stamp and the copy label at their right.
    void addTitle(Band& head, double points, Millimetres right)
    {
        // Each badge takes its width off the right edge, so the copy label stands outermost, the
        // stamp to its left, and the title gets what remains. With an edge at 178 and a copy label
        // taking 23, the stamp ends at 155. Badges must come before the title, which moves
        // head.height down.
        right -= addBadge(head, stationery_.copyLabel, ink::accent, right);
        right -= addBadge(head, stationery_.stamp, ink::warning, right);
        head.height +=
            type_.setLine(head.marks, stationery_.title, {.points = points, .bold = true, .colour = ink::accent},
                          {0, head.height, right, 0});
        if (!stationery_.reference.isEmpty())
            head.height += type_.set(head.marks, stationery_.reference.left(500), {.points = 10, .colour = ink::quiet},
                                     {0, head.height, right, 0});
    }

    /// Returns the width that it took.
    Millimetres addBadge(Band& head, const QString& text, QRgb colour, Millimetres right)
    {
        if (text.isEmpty())
            return 0;
        const Style style{.bold = true, .colour = colour};
        // The 6 leaves 3 on either side of the centred text; the 3 more in the result separates
        // this badge from what stands to its left.
        const Millimetres width = type_.widthOf(text, style) + 6;
        const QRectF frame(right - width, head.height + 0.5, width, 6.5);
        head.marks.boxes.push_back({.area = frame, .outline = colour, .weight = 0.35});
        type_.setLine(head.marks, text, style, frame.translated(0, 1.3), Align::centre);
        return width + 3;
    }

    Millimetres bodyHeight() const { return document_.paper().height() - topMargin - bottomMargin; }

    /// Sets the body's blocks as they come, a gap between each two, and hands each page's body over as it fills.
    void deal(const std::function<void(Marks)>& finished)
    {
        Dealer dealer(bodyHeight() - firstHead_.height, bodyHeight() - laterHead_.height, finished);
        bool any = false;
        for (const Block& block : body_) {
            bool first = true;
            // The gap is added only when a block delivers its first band and an earlier block has
            // delivered one. An empty block between two others therefore leaves one gap, not two,
            // and the body never starts with a gap.
            const auto take = [&](Band band) {
                if (first && any)
                    dealer.take({.height = blockGap, .isGap = true});
                first = false;
                any = true;
                dealer.take(std::move(band));
            };
            // A table hands its bands over one at a time instead of building them all first, as
            // other blocks do. A block that holds no function is skipped.
            if (const Table* table = block.target<Table>())
                table->setEach(type_, width_, take);
            else if (block)
                for (Band& band : block(type_, width_))
                    take(std::move(band));
        }
        dealer.finish();
    }

    Page pageOf(std::size_t at, std::size_t count, Marks body)
    {
        const Band& head = at == 0 ? firstHead_ : laterHead_;
        Page page{.watermark = stationery_.stamp};
        // The head's marks are copied, since later pages need them again; the body belongs to this
        // page alone and is moved.
        page.marks.add(head.marks, {sideMargin, topMargin});
        page.marks.add(std::move(body), {sideMargin, topMargin + head.height});
        page.marks.add(foot(at + 1, count), {sideMargin, topMargin + bodyHeight() + 4});
        return page;
    }

    Marks foot(std::size_t page, std::size_t pages)
    {
        constexpr Style style{.points = 7.5, .colour = ink::quiet};
        const QString printed = from_.printedOn.isEmpty() ? "" : "Printed " + from_.printedOn.toText(from_.dateOrder);
        const QString number = QString("Page %1 of %2").arg(page).arg(pages);
        Marks marks{.boxes = {{.area = {0, 0, width_, 0}, .outline = ink::rule}}};
        type_.setLine(marks, from_.name, style, {0, 1.2, width_ - 60, 0});
        type_.setLine(marks, lines({printed, number}, "   ·   "), style, {0, 1.2, width_, 0}, Align::right);
        return marks;
    }

    const Stationery stationery_;
    const Letterhead& from_;
    Typesetter type_;
    Document document_;
    Millimetres width_;
    Band firstHead_;
    Band laterHead_;
    Blocks body_;
};

void setLabel(Typesetter& type, Marks& marks, const QString& text, const QRectF& area)
{
    Style style{.points = 11};
    const auto height = [&] { return type.wrap(text, style, area.width()).size() * style.lineHeight(); };
    // Shrinks from 11 points in steps of 0.5 down to 5 at the least, wrapping the text anew each
    // time. If it is still too high at 5, the lines that do not fit are dropped below, and the
    // maximum with 0 keeps the text from starting above the label's area.
    while (height() > area.height() && style.points > 5)
        style.points -= 0.5;
    const QStringList kept = type.wrap(text, style, area.width()).mid(0, int(area.height() / style.lineHeight()));
    type.set(marks, kept.join('\n'), style, area.translated(0, std::max(0.0, area.height() - height()) / 2));
}

} // namespace

Document letter(const Stationery& stationery, Blocks body)
{
    const auto composer = std::make_shared<Composer>(stationery);
    Band first = composer->fullHead();
    Band later = composer->lowHead();
    return composer->compose(composer, std::move(first), std::move(later), std::move(body));
}

Document report(const Stationery& stationery, Blocks body)
{
    const auto composer = std::make_shared<Composer>(stationery);
    Band head = composer->lowHead();
    return composer->compose(composer, head, head, std::move(body));
}

Document labels(const QString& title, const QStringList& texts, const LabelSheet& sheet)
{
    const int perSheet = sheet.columns * sheet.rows;
    Document document{title};
    // Rounded up, so 22 texts on sheets of 21 take (22 + 20) / 21 = 2 pages; no texts still give
    // one blank page. The sheet needs at least one column and one row, as perSheet is a divisor.
    document.pages.resize(std::max<qsizetype>(1, (texts.size() + perSheet - 1) / perSheet));

    const QSizeF step = sheet.label + QSizeF(sheet.betweenColumns, 0);
    // Centres the grid on the paper. Each step includes the space after its column, so the one
    // after the last column is taken off again: 3 columns of 63.5 with 2.5 between span 195.5,
    // which leaves 7.25 at each side of a 210 sheet.
    const QPointF corner((document.paper().width() - sheet.columns * step.width() + sheet.betweenColumns) / 2,
                         (document.paper().height() - sheet.rows * step.height()) / 2);
    Typesetter type(DateOrder::dayFirst);
    for (int at = 0; at < texts.size(); ++at) {
        const int place = at % perSheet;
        // With 3 columns of 7 rows, text 30 goes on the second sheet at place 9, which is column 1
        // and row 2, both counted from 0.
        const int column = place / sheet.rows; // labels run down a column before the next
        const QRectF label(corner + QPointF(column * step.width(), place % sheet.rows * step.height()), sheet.label);
        setLabel(type, document.pages[at / perSheet].marks, texts[at], label.adjusted(7, 3, -5, -3));
    }
    return document;
}

} // namespace borvantis::print
