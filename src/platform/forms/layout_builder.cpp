/*
 * Walks a layout expression and makes nested Qt layouts from it. fill() starts a panel with
 * column(), which hands nested items to build(); build() picks the method for their kind, and a
 * group goes back to fill() for its own panel. Controls reach the form through single(), so the
 * order in which the methods call it is the tab order. Two questions run through the code: which
 * items take the spare room, and how wide the column of labels must be for separate Fields to line
 * up.
 */
#include "platform/forms/layout_builder.h"

#include "platform/forms/buttons.h"
#include "platform/forms/displays.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/grid_base.h"
#include "platform/forms/metrics.h"
#include "platform/forms/theme.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace borvantis {
namespace {

using Kind = Item::Kind;

bool isSingle(const Item& item)
{
    return item.kind == Kind::control || item.kind == Kind::text;
}

QLabel* labelOf(const Item& item)
{
    // A row answers with the label of its first item, so that fields() can put it in the label
    // column; a row that begins with an arrangement has none.
    if (item.kind == Kind::row && !item.items.empty())
        return isSingle(item.items.front()) ? labelOf(item.items.front()) : nullptr;
    return item.control ? item.control->labelWidget() : nullptr;
}

// A control grows if its widget's size policy expands that way, and an arrangement if a part of it
// does. A Stretch has no parts and so does not grow: takesSpareRoom() adds it.
bool grows(const Item& item, Qt::Orientation direction)
{
    if (item.control)
        return item.control->widget()->sizePolicy().expandingDirections() & direction;
    if (item.kind == Kind::text)
        return direction == Qt::Horizontal && (item.style & (fullWidth | centredText));
    return std::ranges::any_of(item.items, [&](const Item& part) { return grows(part, direction); });
}

bool holdsList(const Item& item)
{
    return dynamic_cast<const GridBase*>(item.control) || std::ranges::any_of(item.items, holdsList);
}

bool isCaptionedButton(const Item& item)
{
    return dynamic_cast<const Button*>(item.control) && !dynamic_cast<const PictureButton*>(item.control);
}

/// Captioned buttons stacked one under another, as a menu of reports: they share one width, so that their edges
/// line up and none looks more important for a longer caption. The row of buttons at the foot does not count.
bool isStackOfButtons(const std::vector<Item>& items)
{
    return std::ranges::count_if(items, isCaptionedButton) > 1 && std::ranges::all_of(items, [](const Item& item) {
               return isCaptionedButton(item) || item.kind == Kind::stretch || item.kind == Kind::nothing ||
                      item.kind == Kind::buttons;
           });
}

bool takesSpareRoom(const Item& item, Qt::Orientation direction)
{
    return item.kind == Kind::stretch || grows(item, direction);
}

/// The widest label in the columns of labels on an item's left edge.
int widestLabel(const Item& item)
{
    int widest = 0;
    for (const Item& part : item.items) {
        // Labels count when they stand directly inside Fields; elsewhere the search goes on into
        // the parts. In a row it stops after the first, since later ones are not on the left edge.
        const QLabel* label = item.kind == Kind::fields ? labelOf(part) : nullptr;
        widest = std::max(widest, label ? label->sizeHint().width() : widestLabel(part));
        if (item.kind == Kind::row)
            break;
    }
    return widest;
}

template <class Layout>
Layout* spaced(int spacing)
{
    auto* layout = new Layout;
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    return layout;
}

QFrame* rule()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    // The second colour is the window colour, which is the one that autoFillBackground paints.
    line->setPalette(QPalette(paper::line, paper::line.lighter(108)));
    return line;
}

} // namespace

QLabel* makeText(const QString& text, Style style)
{
    auto* label = new QLabel(QString(text).replace("\r\n", "\n"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    if (style & (boldText | headingText))
        font.setWeight(QFont::DemiBold);
    // QFontInfo gives the pixels even for a font that was set in points. A size of 15 becomes 20.
    if (style & headingText)
        font.setPixelSize(QFontInfo(font).pixelSize() * 4 / 3);
    font.setItalic(style & italicText);
    label->setFont(font);
    if (style & (redText | blueText | mutedText)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, style & redText ? ink::red : style & blueText ? ink::blue : ink::muted);
        label->setPalette(palette);
    }
    if (style & (centredText | rightAligned))
        label->setAlignment(Qt::AlignVCenter | (style & centredText ? Qt::AlignHCenter : Qt::AlignRight));
    // For a text, grows() answers by the same two styles, so a change here must be made there too.
    if (style & (fullWidth | centredText))
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setWordWrap(style & fullWidth);
    return label;
}

void LayoutBuilder::fill(QWidget& panel, const Item& content, int labelWidth)
{
    // Content of another kind is treated as a column of one item. The label width is the larger of
    // the caller's and the content's own.
    QLayout* layout = column(content.kind == Kind::column ? content.items : std::vector{content},
                             std::max(labelWidth, widestLabel(content)));
    const int margin = &panel == form_.window() ? metrics::margin : metrics::inset;
    layout->setContentsMargins(margin, margin, margin, margin);
    panel.setLayout(layout);
}

QLayout* LayoutBuilder::build(const Item& item, int labelWidth)
{
    labelWidth = std::max(labelWidth, widestLabel(item));
    switch (item.kind) {
    case Kind::column: return column(item.items, labelWidth);
    case Kind::row: return row(item.items, labelWidth);
    case Kind::fields: return fields(item.items, labelWidth);
    case Kind::buttons: return buttons(item.items);
    case Kind::matrix: return matrix(item);
    case Kind::control:
    case Kind::text: return row({item}, 0);
    default: break;
    }
    auto* layout = spaced<QVBoxLayout>(0);
    if (item.kind == Kind::group)
        layout->addWidget(group(item, labelWidth));
    return layout;
}

QWidget* LayoutBuilder::single(const Item& item)
{
    if (!item.control)
        return makeText(item.texts.front(), item.style);
    form_.adopt(*item.control);
    return item.control->widget();
}

QLayout* LayoutBuilder::column(const std::vector<Item>& items, int labelWidth)
{
    auto* layout = spaced<QVBoxLayout>(metrics::gap + 2);
    bool roomTaken = std::ranges::any_of(items, [](const Item& item) { return takesSpareRoom(item, Qt::Vertical); });
    const bool evenButtons = isStackOfButtons(items);
    for (const Item& item : items) {
        const bool isFoot = item.kind == Kind::buttons && &item == &items.back();
        // A foot with nothing above it that takes the spare height gets a stretch before it, which
        // pushes it to the bottom. The exchange records that, so that no second stretch is added
        // at the end.
        if (item.kind == Kind::stretch || (isFoot && !std::exchange(roomTaken, true)))
            layout->addStretch(item.kind == Kind::stretch ? 1 : 0);
        // The line divides the foot from what is above it, and is left out when there is nothing
        // above or another row of buttons.
        if (isFoot && items.size() > 1 && items[items.size() - 2].kind != Kind::buttons)
            layout->addWidget(rule());

        const int share = grows(item, Qt::Vertical) ? 1 : 0;
        if (item.control && share > 0) {
            auto* labelled = spaced<QVBoxLayout>(0);
            if (QLabel* label = labelOf(item))
                labelled->addWidget(label);
            labelled->addWidget(single(item), 1);
            // Beside a memo, a grid or a set of pages is what the user came to see.
            layout->addLayout(labelled, labelOf(item) ? 1 : 2);
        } else if (isSingle(item) && !labelOf(item)) {
            // An empty alignment stretches the widget to the column's width, as for a text, a
            // nameless control or stacked buttons; AlignLeft keeps a lone named button at its own
            // width.
            layout->addWidget(single(item), 0,
                              evenButtons || grows(item, Qt::Horizontal) || !item.control ||
                                      item.control->name().isEmpty() || dynamic_cast<const Label*>(item.control)
                                  ? Qt::Alignment()
                                  : Qt::AlignLeft);
        } else if (item.kind != Kind::stretch && item.kind != Kind::nothing) {
            // A labelled control comes here too: build() makes a row of it, with the label before
            // the box.
            layout->addLayout(build(item, labelWidth), share);
        }
    }
    if (!roomTaken)
        layout->addStretch();
    return layout;
}

QLayout* LayoutBuilder::row(const std::vector<Item>& items, int labelWidth, bool firstLabelPlaced)
{
    auto* layout = spaced<QHBoxLayout>(metrics::gap);
    const bool roomTaken =
        std::ranges::any_of(items, [](const Item& item) { return takesSpareRoom(item, Qt::Horizontal); });
    const bool hasGroup = std::ranges::count(items, Kind::group, &Item::kind) > 0;
    // Two lists side by side each get the width of their columns first, and only what is left over is shared:
    // shared out whole, the list with more columns would be cut off while the other had room to spare.
    const bool sideBySide =
        std::ranges::count_if(items, [](const Item& item) { return holdsList(item) && grows(item, Qt::Horizontal); }) >
            1 &&
        std::ranges::count(items, Kind::stretch, &Item::kind) == 0;
    // A button beside a box, as "All" beside a supplier, keeps to the box's height, so that the lines stay even.
    const bool besideBoxes = std::ranges::any_of(
        items, [](const Item& item) { return dynamic_cast<const Field*>(item.control) != nullptr; });
    for (const Item& item : items) {
        const bool isFirst = &item == &items.front();
        const int share =
            !sideBySide && (grows(item, Qt::Horizontal) || (!roomTaken && item.kind == Kind::group)) ? 1 : 0;
        // fields() has already put the first label in its own column; placing it here as well
        // would take it out again.
        QLabel* label = isSingle(item) && !(isFirst && firstLabelPlaced) ? labelOf(item) : nullptr;
        // The layout puts its own gap between items, so the difference brings the distance up to
        // wideGap.
        if (!isFirst && (label || item.kind == Kind::fields))
            layout->addSpacing(metrics::wideGap - metrics::gap);
        if (label)
            layout->addWidget(label, 0, Qt::AlignTop);

        if (item.kind == Kind::stretch) {
            layout->addStretch(1);
        } else if (isSingle(item)) {
            QWidget* widget = single(item);
            // A text is at least as high as a box, so that its line is level with the boxes beside
            // it.
            if (qobject_cast<QLabel*>(widget))
                widget->setMinimumHeight(metrics::controlHeight);
            if (besideBoxes && isCaptionedButton(item))
                widget->setFixedHeight(metrics::controlHeight);
            layout->addWidget(widget, share, grows(item, Qt::Vertical) ? Qt::Alignment() : Qt::AlignTop);
        } else if (item.kind != Kind::nothing) {
            // Only the first item stands on the left edge, where the label column is;
            // widestLabel() looks at a row the same way.
            layout->addLayout(build(item, isFirst ? labelWidth : 0), share);
        }
    }
    // The spare room goes after the last box, never into the boxes: a box as wide as its longest value reads as
    // a box of that value, and one widened by the form beside it would not.
    if (!roomTaken && !hasGroup)
        layout->addStretch(1);
    return layout;
}

QLayout* LayoutBuilder::fields(const std::vector<Item>& items, int labelWidth)
{
    auto* layout = spaced<QGridLayout>(metrics::gap);
    layout->setHorizontalSpacing(metrics::inset);
    // The minimum covers the widest label of the enclosing arrangement, so that separate Fields in
    // a column start their boxes at the same place.
    layout->setColumnMinimumWidth(0, labelWidth);
    layout->setColumnStretch(1, 1);
    int line = 0;
    for (const Item& item : items) {
        if (QLabel* label = labelOf(item))
            layout->addWidget(label, line, 0, Qt::AlignTop);
        // A text and the other arrangements span both columns; a Row keeps to the second, beside
        // the label already placed.
        if (item.kind == Kind::text)
            layout->addWidget(single(item), line, 0, 1, 2);
        else if (item.control)
            layout->addWidget(single(item), line, 1, grows(item, Qt::Horizontal) ? Qt::Alignment() : Qt::AlignLeft);
        else if (item.kind == Kind::row)
            layout->addLayout(row(item.items, 0, true), line, 1);
        else
            layout->addLayout(build(item, labelWidth), line, 0, 1, 2);
        layout->setRowStretch(line++, grows(item, Qt::Vertical) ? 1 : 0);
    }
    // Without a growing line the spare height would spread the lines apart, so the grid keeps to
    // the top at its own height.
    if (std::ranges::none_of(items, [](const Item& item) { return grows(item, Qt::Vertical); }))
        layout->setAlignment(Qt::AlignTop);
    return layout;
}

QLayout* LayoutBuilder::buttons(const std::vector<Item>& items)
{
    std::vector<Item> placed = items;
    // Buttons{ok, cancel} becomes a stretch, ok, cancel, which pushes them to the right. A Stretch
    // adds no members to Item, so copying it into the vector loses nothing.
    if (std::ranges::none_of(items, [](const Item& item) { return takesSpareRoom(item, Qt::Horizontal); }))
        placed.insert(placed.begin(), Stretch());
    return row(placed, 0);
}

QLayout* LayoutBuilder::matrix(const Item& item)
{
    auto* layout = spaced<QGridLayout>(metrics::gap);
    layout->setVerticalSpacing(metrics::gap - 2);
    layout->setAlignment(grows(item, Qt::Horizontal) ? Qt::AlignTop : Qt::AlignTop | Qt::AlignLeft);
    for (int column = 0; column < item.texts.size(); ++column)
        layout->addWidget(makeText(item.texts[column], boldText), 0, column, column ? Qt::AlignHCenter : Qt::AlignLeft);
    int line = 1;
    for (const Item& cells : item.items) {
        int column = 0;
        // An empty cell still counts as a column: Row{"TOTAL", {}, total} puts total in column 2.
        // Rows are read through their items, so a bare control given as a row would show nothing.
        for (const Item& cell : cells.items) {
            if (isSingle(cell))
                layout->addWidget(single(cell), line, column, cell.control ? Qt::AlignVCenter : Qt::Alignment());
            else if (cell.kind != Kind::nothing)
                layout->addLayout(build(cell, 0), line, column);
            if (grows(cell, Qt::Horizontal))
                layout->setColumnStretch(column, 1);
            ++column;
        }
        ++line;
    }
    return layout;
}

QWidget* LayoutBuilder::group(const Item& item, int labelWidth)
{
    // QGroupBox takes a single & for a shortcut mark: "Plant & Labour" must be passed as "Plant &&
    // Labour" to show as written.
    auto* box = new QGroupBox(QString(item.texts.front()).replace('&', "&&"));
    fill(*box, item.items.front(), labelWidth);
    return box;
}

} // namespace borvantis
