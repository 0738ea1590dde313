/*
 * Paints one grid cell from a ShownCell that already holds its text, colours and style, and
 * answers the geometry questions that go with it. paintCell fills the background, sets font and
 * pen, hands over by kind to a mark, an icon, option buttons or text, and draws the current row's
 * lines last, over the content. showsWhole repeats the measuring of paintText, so the two must
 * change together.
 */
#include "platform/forms/grid_painter.h"

#include "platform/forms/icons.h"
#include "platform/forms/theme.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace borvantis {

namespace {

constexpr QColor currentRowTint{219, 232, 252};
constexpr int markSide = 15;
constexpr int pictureSide = 18;

QRect squareAt(QPoint centre, int side)
{
    QRect square(0, 0, side, side);
    square.moveCenter(centre);
    return square;
}

// The state is enabled and the palette group active in every case, so neither a read-only cell nor
// an inactive window greys the mark. Only the palette's Base colour tells whether it can be
// edited.
void paintMark(QPainter& painter, QStyle::PrimitiveElement mark, QPoint centre, bool on, bool live, const QWidget& view)
{
    QStyleOptionButton option;
    option.palette = view.palette();
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.palette.setColor(QPalette::Base, live ? paper::entry : paper::shown);
    option.rect = squareAt(centre, markSide);
    option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    view.style()->drawPrimitive(mark, &option, &painter);
}

void paintOptions(QPainter& painter, const QRect& rect, const ShownCell& shown, const QWidget& view)
{
    for (int option = 1; option <= shown.cell.options.size(); ++option) {
        const QRect place = optionRect(shown.cell, option, rect, view);
        const QPoint centre(place.left() + markSide / 2, place.center().y());
        paintMark(painter, QStyle::PE_IndicatorRadioButton, centre, option == shown.cell.chosen, shown.editable, view);
        painter.drawText(place.adjusted(markSide + 4, 0, 0, 0), Qt::AlignVCenter, shown.cell.options[option - 1]);
    }
}

QRect roomFor(const QRect& rect)
{
    return rect.adjusted(cellPadding, 3, -cellPadding, -3);
}

QFont fontOf(const ShownCell& shown, const QWidget& view)
{
    QFont font = view.font();
    font.setBold(shown.cell.isEmphasised || (shown.style & boldText));
    font.setItalic(shown.cell.isEmphasised);
    return font;
}

void paintText(QPainter& painter, const QRect& rect, const ShownCell& shown)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect room = roomFor(rect);
    // Counts whole lines: a room 47 high with a line spacing of 15 gives 3. A room lower than one
    // line gives 0 and takes the single-line path below.
    const int lines = room.height() / metrics.lineSpacing();
    const auto across = static_cast<int>(alignmentOf(shown.cell.kind, shown.style));
    if (lines > 1 && shown.cell.kind == Cell::Kind::memo) {
        const QRect wholeLines(room.topLeft(), QSize(room.width(), lines * metrics.lineSpacing()));
        // A short text stands in the middle of its row, level with the row's other cells; a long one starts at the
        // top, so that what is cut off is its end.
        const bool fits =
            metrics.boundingRect(wholeLines, across | Qt::TextWordWrap, shown.text).height() <= wholeLines.height();
        painter.drawText(fits ? room : wholeLines, across | (fits ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextWordWrap,
                         shown.text);
        return;
    }
    // Simplifying turns line breaks and runs of spaces into single spaces. The cut to 500
    // characters comes first, so that a very long memo costs little to simplify and measure.
    const QString line = shown.cell.kind == Cell::Kind::memo ? shown.text.left(500).simplified() : shown.text;
    painter.drawText(room, across | Qt::AlignVCenter, metrics.elidedText(line, Qt::ElideRight, room.width()));
}

} // namespace

Qt::Alignment alignmentOf(Cell::Kind kind, Style style)
{
    // Centring is tested first, so it wins over rightAligned and over the right-hand place of a
    // number.
    if ((style & centredText) || kind == Cell::Kind::tick || kind == Cell::Kind::picture)
        return Qt::AlignHCenter;
    return (style & rightAligned) || kind == Cell::Kind::number ? Qt::AlignRight : Qt::AlignLeft;
}

QRect optionRect(const Cell& cell, int option, const QRect& cellRect, const QWidget& view)
{
    // Starts with no width, and each caption moves the place past the one before. With the cell's
    // left at 100 and captions 30 and 50 wide, option 1 stands at 106 with width 63, option 2 at
    // 169 with width 83.
    QRect place(cellRect.left() + cellPadding, cellRect.top(), 0, cellRect.height());
    for (const QString& caption : cell.options.mid(0, option)) {
        place.moveLeft(place.left() + place.width());
        place.setWidth(markSide + view.fontMetrics().horizontalAdvance(caption) + 3 * cellPadding);
    }
    return place;
}

/// Black on the pale status colours; white on a dark one, such as the blue of a reserved order, as its legend shows.
QColor inkOn(const QColor& background)
{
    // Weighted by how bright each colour looks: pure blue gives 0.114 and so white ink, pure
    // yellow 0.886 and so black.
    const double luminance = 0.299 * background.redF() + 0.587 * background.greenF() + 0.114 * background.blueF();
    return luminance < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

void paintCell(QPainter& painter, const QRect& rect, const ShownCell& shown, bool inCurrentRow, const QWidget& view)
{
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, inCurrentRow && shown.background == paper::entry ? currentRowTint : shown.background);

    // Must come before paintText, which measures with the painter's font.
    painter.setFont(fontOf(shown, view));
    painter.setPen(shown.background == paper::entry ? ink::normal : inkOn(shown.background));

    switch (shown.cell.kind) {
    case Cell::Kind::tick:
        paintMark(painter, QStyle::PE_IndicatorCheckBox, rect.center(), shown.cell.ticked, shown.editable, view);
        break;
    case Cell::Kind::picture: icon(shown.cell.icon).paint(&painter, squareAt(rect.center(), pictureSide)); break;
    case Cell::Kind::options: paintOptions(painter, rect, shown, view); break;
    default: paintText(painter, rect, shown);
    }

    if (inCurrentRow) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 2), paper::accent);
        // QRect::bottom() is the last pixel row inside the cell, so the line starts one above it
        // to stay within the clip.
        painter.fillRect(QRect(rect.left(), rect.bottom() - 1, rect.width(), 2), paper::accent);
    }
    painter.restore();
}

bool showsWhole(const QRect& rect, const ShownCell& shown, const QWidget& view)
{
    const auto kind = shown.cell.kind;
    if (kind == Cell::Kind::tick || kind == Cell::Kind::picture || kind == Cell::Kind::options || shown.text.isEmpty())
        return true;
    // The font is the one paintCell uses: bold text is wider, and the view's plain font could pass
    // a cut text as whole.
    const QFontMetrics metrics(fontOf(shown, view));
    const QRect room = roomFor(rect);
    const int lines = std::max(1, room.height() / metrics.lineSpacing());
    if (lines > 1 && kind == Cell::Kind::memo) {
        const QRect wholeLines(room.topLeft(), QSize(room.width(), lines * metrics.lineSpacing()));
        return metrics.boundingRect(wholeLines, Qt::AlignTop | Qt::TextWordWrap, shown.text).height() <=
               wholeLines.height();
    }
    // A memo on one line shows only its first words, whatever their width.
    if (kind == Cell::Kind::memo && shown.text.simplified() != shown.text)
        return false;
    return metrics.horizontalAdvance(shown.text) <= room.width();
}

} // namespace borvantis
