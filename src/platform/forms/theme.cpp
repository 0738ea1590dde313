/*
 * Gives Qt's widgets a flat house look by overriding parts of the Fusion style, and installs that
 * style with a matching palette and font. Qt calls the overrides of HouseStyle as it measures and
 * paints; what they don't handle goes on to QProxyStyle, and Fusion in turn comes back through the
 * same overrides for the smaller elements. Boxes and strokes go through two small helpers that
 * leave the painter as they found it. The style keeps no state of its own: it reads widget
 * properties each time it is asked. Sizes and painting depend on each other, so change them
 * together.
 */
#include "platform/forms/theme.h"

#include "platform/forms/metrics.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace borvantis {
namespace {

// Behind group boxes and tab pages, and the alternate row colour of the palette.
constexpr QColor panel{250, 251, 253};
// Besides disabled text, this is the edge of a tick box that is not ticked, even an enabled one.
constexpr QColor disabledInk{146, 155, 168};

// A property that was never set reads as false, and so does a null widget, so callers need not
// test either first.
bool isMarked(const QWidget* widget, const char* property)
{
    return widget && widget->property(property).toBool();
}

void drawBox(QPainter& painter, const QRect& box, const QColor& fill, const QColor& edge, qreal radius = 4)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(edge);
    painter.setBrush(fill);
    // The pen is one pixel wide and centred on its path, so the path runs half a pixel inside the
    // box. A box 20 wide gets a path from 0.5 to 19.5, whose edge covers exactly 0 to 20; without
    // this the edge would blur over two pixels and spill out of the box.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

// The points are offsets from the centre, with y growing downwards. The painter is moved there
// rather than each point, and the restore undoes the move.
void drawStroke(QPainter& painter, QPointF centre, std::initializer_list<QPointF> points, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.translate(centre);
    painter.drawPolyline(points.begin(), static_cast<int>(points.size()));
    painter.restore();
}

// The sign of the last argument picks the direction: 1.8 puts the tip 1.8 below the centre and the
// ends 1.8 above it, so the chevron points down; -1.8 turns it over.
void drawChevron(QPainter& painter, const QRect& box, qreal down)
{
    drawStroke(painter, QRectF(box).center(), {{-3.5, -down}, {0, down}, {3.5, -down}}, ink::muted);
}

/// A scroll bar's thumb stands out from its track as a grey bar, darker while it is held or under the mouse, so
/// that how far down a list stands can be read at a glance; a bar with nothing to scroll shows no thumb.
void drawScrollBar(const QStyleOptionSlider& bar, QPainter& painter, const QRect& groove, const QRect& thumb,
                   const QRect& back, const QRect& forth)
{
    constexpr QColor track{236, 239, 243};
    constexpr QColor thumbFill{150, 161, 176};
    painter.fillRect(bar.rect, track);
    const bool enabled = (bar.state & QStyle::State_Enabled) && bar.minimum < bar.maximum;
    if (enabled) {
        // Sunken and hover states hold for the whole bar, so the active part is checked too:
        // pressing an arrow must not darken the thumb.
        const bool held = (bar.state & QStyle::State_Sunken) && (bar.activeSubControls & QStyle::SC_ScrollBarSlider);
        const bool hovered =
            (bar.state & QStyle::State_MouseOver) && (bar.activeSubControls & QStyle::SC_ScrollBarSlider);
        const QColor fill = held ? paper::accent : hovered ? thumbFill.darker(115) : thumbFill;
        // The thumb loses three pixels on each side across the bar and one at each end along it,
        // so the track shows around it.
        const QRect inset =
            bar.orientation == Qt::Vertical ? thumb.adjusted(3, 1, -3, -1) : thumb.adjusted(1, 3, -1, -3);
        drawBox(painter, inset.intersected(groove), fill, fill.darker(110), 3);
    }
    const bool vertical = bar.orientation == Qt::Vertical;
    const QColor arrow = enabled ? ink::muted : disabledInk;
    const auto chevron = [&](const QRect& box, qreal towards) {
        // A bar may have no room for an arrow button, and its rectangle is then empty.
        if (box.isEmpty())
            return;
        const QPointF centre = QRectF(box).center();
        if (vertical)
            drawStroke(painter, centre, {{-3.5, -towards}, {0, towards}, {3.5, -towards}}, arrow);
        else
            drawStroke(painter, centre, {{-towards, -3.5}, {towards, 0}, {-towards, 3.5}}, arrow);
    };
    // Negative points to the start of the range, up or left by the bar's direction, and positive
    // to its end.
    chevron(back, -1.8);
    chevron(forth, 1.8);
}

void drawEntry(QPainter& painter, const QStyleOption& option, const QWidget* widget)
{
    const bool editable = (option.state & QStyle::State_Enabled) && !(option.state & QStyle::State_ReadOnly);
    const bool focused = option.state & QStyle::State_HasFocus;
    // Yellow needs focus and no plainFocus mark, but it shows only on an editable box, as the next
    // choice tests that first. A read-only box with the focus therefore stays grey and is told
    // apart by its accent edge alone.
    const bool yellow = focused && !isMarked(widget, plainFocusProperty);
    const QColor fill = !editable ? paper::shown : yellow ? paper::focused : paper::entry;
    drawBox(painter, option.rect, fill, focused ? paper::accent : editable ? paper::line : paper::line.lighter(108));
}

void drawButton(QPainter& painter, const QStyleOption& option, bool primary)
{
    // Grey like a box that is only shown, so that a calendar or search button beside a closed box looks closed too.
    if (!(option.state & QStyle::State_Enabled))
        return drawBox(painter, option.rect, paper::shown, paper::line.lighter(108));
    QColor fill = primary ? paper::accent : paper::entry;
    // Pressed or switched on is tested before hover, since a button being pressed is normally
    // under the mouse as well and would otherwise show only the hover colour.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        fill = primary ? fill.darker(125) : QColor(214, 226, 246);
    else if (option.state & QStyle::State_MouseOver)
        fill = primary ? fill.darker(110) : QColor(235, 242, 253);
    const bool focused = option.state & QStyle::State_HasFocus;
    drawBox(painter, option.rect, fill, primary || focused ? paper::accent : paper::line);
    // The focus ring is a second, unfilled box inside the first. On a primary button it is white
    // and one pixel further in, because an accent ring would vanish against the accent fill.
    if (focused)
        drawBox(painter, option.rect.marginsRemoved(QMargins() + (primary ? 2 : 1)), Qt::transparent,
                primary ? paper::entry : paper::accent, 3);
}

void drawIndicator(QPainter& painter, const QStyleOption& option, bool round)
{
    const bool on = option.state & QStyle::State_On;
    const bool enabled = option.state & QStyle::State_Enabled;
    const QColor strong = enabled ? paper::accent : disabledInk;
    // Half the width as radius turns the square into a circle: 8 for the 16 pixels that
    // pixelMetric gives.
    const qreal radius = round ? option.rect.width() / 2.0 : 3;
    drawBox(painter, option.rect,
            on        ? strong
            : enabled ? paper::entry
                      : paper::shown,
            on ? strong : disabledInk, radius);
    // Taking 5 from each side of a 16 pixel indicator leaves 6, which a radius of 3 rounds to a
    // dot. A change of the indicator's size in pixelMetric calls for new insets here.
    if (on && round)
        drawBox(painter, option.rect.adjusted(5, 5, -5, -5), paper::entry, paper::entry, 3);
    else if (on)
        drawStroke(painter, QRectF(option.rect).center(), {{-3.5, 0}, {-1, 2.6}, {3.6, -2.8}}, paper::entry);
}

/// Flat, with softly rounded boxes, over Qt's own Fusion.
class HouseStyle : public QProxyStyle {
public:
    HouseStyle() : QProxyStyle("Fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const QWidget* parent = widget ? widget->parentWidget() : nullptr;
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        switch (element) {
        case PE_PanelLineEdit:
            // The entry inside a combo box or spin box paints no panel, because drawComplexControl
            // has already drawn the box around the whole control. A panel here would put a second
            // box inside it.
            if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
                return;
            // A line edit with its frame switched off reports a line width of zero; it gets no box
            // of ours and falls through to Fusion.
            if (frame && frame->lineWidth > 0)
                return drawEntry(*painter, *option, widget);
            break;
        case PE_Frame:
            // The fill is transparent so that only the edge is drawn and whatever lies within the
            // frame stays visible.
            return drawBox(*painter, option->rect, Qt::transparent,
                           option->state & State_HasFocus ? paper::accent : paper::line, 2);
        case PE_PanelButtonCommand: return drawButton(*painter, *option, isMarked(widget, primaryProperty));
        case PE_FrameFocusRect:
            // drawButton already shows the focus with its inner ring, so Fusion's focus frame is
            // left out for push buttons and their subclasses.
            if (widget && widget->inherits("QPushButton"))
                return;
            break;
        case PE_IndicatorCheckBox: return drawIndicator(*painter, *option, false);
        case PE_IndicatorRadioButton: return drawIndicator(*painter, *option, true);
        case PE_FrameTabWidget: return drawBox(*painter, option->rect, panel, paper::line);
        default: break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && element == CE_PushButtonLabel)
            return drawButtonLabel(*button, *painter, widget);
        if (element == CE_CheckBox || element == CE_RadioButton)
            return drawTickBox(element, *option, *painter, widget);
        // From here on only the shape of a tab is left. It is never passed to Fusion, so a tab
        // that is neither selected, hovered nor focused has no background or edge of its own.
        if (element != CE_TabBarTabShape)
            return QProxyStyle::drawControl(element, option, painter, widget);
        // The bar of a form that opens on its pages has the focus: it is yellow like a field, as Qt's own mark shows
        // only once a key has moved the focus.
        if (option->state & State_HasFocus)
            drawBox(*painter, option->rect.adjusted(2, 2, -2, -4), paper::focused, paper::accent);
        if (option->state & (State_Selected | State_MouseOver)) {
            // The underline starts just below the focus box. In a tab whose rows run from 0 to 31
            // the focus box ends at row 27 and the underline takes rows 28 to 30. Selected wins
            // over hover for its colour.
            const QRect bar(option->rect.left() + 4, option->rect.bottom() - 3, option->rect.width() - 8, 3);
            painter->fillRect(bar, option->state & State_Selected ? paper::accent : paper::line);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        // Asks this class rather than Fusion, so any rectangle changed in subControlRect is also
        // the one painted.
        const auto part = [&](SubControl which) { return subControlRect(control, option, which, widget); };
        if (control == CC_ComboBox) {
            drawEntry(*painter, *option, widget);
            drawChevron(*painter, part(SC_ComboBoxArrow), 1.8);
        } else if (control == CC_SpinBox) {
            drawEntry(*painter, *option, widget);
            drawChevron(*painter, part(SC_SpinBoxUp), -1.8);
            drawChevron(*painter, part(SC_SpinBoxDown), 1.8);
        } else if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
                   bar && control == CC_ScrollBar) {
            drawScrollBar(*bar, *painter, part(SC_ScrollBarGroove), part(SC_ScrollBarSlider), part(SC_ScrollBarSubLine),
                          part(SC_ScrollBarAddLine));
        } else if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            drawGroup(*group, *painter);
        } else {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        // The contents of a group box begin below its title: with a font 18 high they start 23
        // pixels down. Without a title they take the whole box. drawGroup writes the title into
        // this strip, so the two must agree.
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            group && part == SC_GroupBoxContents)
            return group->rect.adjusted(0, group->text.isEmpty() ? 0 : group->fontMetrics.height() + 5, 0, 0);
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // This has to come before the ordinary push button, which would also match a large one and
        // give it the smaller size.
        if (type == CT_PushButton && isMarked(widget, largeProperty))
            return {contents.width() + 48, std::max(contents.height() + 12, 46)};
        // A button without a caption is 38 wide whatever its icon. With one it gets 24 to spare
        // but at least 72: contents of 30 give 72, and contents of 100 give 124.
        if (type == CT_PushButton && button)
            return {button->text.isEmpty() ? 38 : std::max(contents.width() + 24, 72),
                    std::max(contents.height() + 6, metrics::controlHeight + 2)};
        // Entries, combo boxes and spin boxes share one least height, so that they line up side by
        // side; the width stays as Fusion works it out.
        if (type == CT_LineEdit || type == CT_ComboBox || type == CT_SpinBox)
            return {size.width(), std::max(contents.height() + 2, metrics::controlHeight)};
        if (type == CT_TabBarTab)
            return {size.width() + 4, metrics::controlHeight + 4};
        return size;
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        const QRect box = QProxyStyle::subElementRect(element, option, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // Text in a framed entry stands three more pixels in from each side, clear of the rounded
        // edge. Frameless entries keep Fusion's rectangle.
        return element == SE_LineEditContents && frame && frame->lineWidth > 0 ? box.adjusted(3, 0, -3, 0) : box;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return 16;
        // The tab bar and the page do not overlap, so the page's box cannot cover the underline of
        // the selected tab.
        case PM_TabBarBaseOverlap: return 0;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        // Zero turns each of these off: a combo box opens a plain list instead of a menu laid over
        // it, disabled text has no etched shadow, and dialog buttons carry no standard icons.
        if (hint == SH_ComboBox_Popup || hint == SH_EtchDisabledText || hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        // Tests that the property is set at all rather than its truth, so entries without it keep
        // the character of the base style.
        if (hint == SH_LineEdit_PasswordCharacter && widget && widget->property(maskProperty).isValid())
            return widget->property(maskProperty).toChar().unicode();
        return QProxyStyle::styleHint(hint, option, widget, result);
    }

private:
    /// A tick box or an option with the focus stands on yellow, its caption with it, like a field with the focus and
    /// from the moment the form opens: Qt's own dotted frame shows only after a key has moved the focus, and a mark on
    /// the tick alone is lost beside its neighbours, so that a form opening on one would seem to have no focus.
    void drawTickBox(ControlElement element, const QStyleOption& option, QPainter& painter, const QWidget* widget) const
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
        if (!button || !(option.state & State_HasFocus) || !(option.state & State_Enabled))
            return QProxyStyle::drawControl(element, &option, &painter, widget);
        const bool isTick = element == CE_CheckBox;
        const QRect mark = subElementRect(isTick ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, button, widget);
        const QRect caption = subElementRect(isTick ? SE_CheckBoxFocusRect : SE_RadioButtonFocusRect, button, widget);
        // The mark and the caption are joined into one backdrop. Without a caption only the mark
        // counts, or the yellow could reach over an empty caption area.
        const QRect backdrop = (button->text.isEmpty() ? mark : mark.united(caption)).adjusted(-3, -3, 3, 3);
        // The three pixels added around may pass the widget's edge, where painting is cut off; the
        // intersection keeps the border whole. The backdrop goes first because the mark and
        // caption are drawn on top.
        drawBox(painter, backdrop.intersected(option.rect), paper::focused, paper::accent);
        // A copy without the focus state is handed on, so that Fusion does not add its own focus
        // frame to the yellow one. The caller's option is left untouched.
        QStyleOptionButton plain = *button;
        plain.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &plain, &painter, widget);
    }

    /// The icon and the caption stand together: in the middle, or on the left of a large button.
    void drawButtonLabel(const QStyleOptionButton& button, QPainter& painter, const QWidget* widget) const
    {
        const bool enabled = button.state & State_Enabled;
        const bool onTheLeft = isMarked(widget, largeProperty) && !button.icon.isNull();
        const int gap = button.text.isEmpty() ? 0 : onTheLeft ? metrics::inset : metrics::gap;
        const int iconRoom = button.icon.isNull() ? 0 : button.iconSize.width() + gap;
        // Measured with the mnemonic flag, as it is drawn, so the ampersand that marks the access
        // key adds no width.
        const int textWidth = button.fontMetrics.size(Qt::TextShowMnemonic, button.text).width();
        QRect box = button.rect;
        // Centring counts icon, gap and text as one piece: in a button 120 wide, with 22 for the
        // icon and gap and 48 of text, the icon starts at 25 and the text at 47.
        box.setLeft(box.left() + (onTheLeft ? metrics::inset : (box.width() - iconRoom - textWidth) / 2));
        // The centre of a QRect rounds down, hence the added one: in rows 0 to 29 the centre is
        // 14, and a 16 pixel icon starts at 7, with 7 rows free above and below.
        button.icon.paint(&painter,
                          {QPoint(box.left(), box.center().y() + 1 - button.iconSize.height() / 2), button.iconSize},
                          Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        painter.save();
        // White text only goes on the accent fill. A disabled primary button is drawn grey by
        // drawButton, so it takes the palette's text colour instead.
        painter.setPen(enabled && isMarked(widget, primaryProperty) ? paper::entry
                                                                    : button.palette.buttonText().color());
        painter.drawText(box.adjusted(iconRoom, 0, 0, 0), Qt::AlignVCenter | Qt::TextShowMnemonic, button.text);
        painter.restore();
    }

    static void drawGroup(const QStyleOptionGroupBox& group, QPainter& painter)
    {
        drawBox(painter, group.rect, panel, paper::line.lighter(106), 6);
        painter.save();
        QFont font = painter.font();
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(ink::muted);
        painter.drawText(group.rect.adjusted(metrics::inset, 7, 0, 0), Qt::AlignTop | Qt::TextShowMnemonic, group.text);
        painter.restore();
    }
};

QPalette housePalette()
{
    // This constructor derives the remaining roles from the button and window colours; the lines
    // below then replace the ones that matter here.
    QPalette palette(paper::window, paper::window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Setting a role without a group writes it for all groups, so the disabled colour must
        // come second or it would be overwritten. The same holds for the base colour below.
        palette.setColor(role, ink::normal);
        palette.setColor(QPalette::Disabled, role, disabledInk);
    }
    palette.setColor(QPalette::Base, paper::entry);
    palette.setColor(QPalette::Disabled, QPalette::Base, paper::shown);
    palette.setColor(QPalette::AlternateBase, panel);
    palette.setColor(QPalette::Mid, paper::line);
    palette.setColor(QPalette::Highlight, paper::accent);
    palette.setColor(QPalette::HighlightedText, paper::entry);
    palette.setColor(QPalette::PlaceholderText, ink::muted);
    palette.setColor(QPalette::ToolTipBase, paper::entry);
    return palette;
}

} // namespace

void applyTheme()
{
    // The application takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new HouseStyle);
    QApplication::setPalette(housePalette());
    // Its figures are all one width, so amounts line up.
    QFont font;
    // The families are tried in order, and the first one installed is used. The size is in pixels,
    // like the measures in the style above.
    font.setFamilies({"Noto Sans", "Liberation Sans", "DejaVu Sans"});
    font.setPixelSize(13);
    QApplication::setFont(font);
}

} // namespace borvantis
