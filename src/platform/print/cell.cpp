/*
 * Gives a cell's value as text and merges its look into the surrounding style. The modifiers leave
 * the cell as it was and return a changed copy, so they can be chained.
 */
#include "platform/print/cell.h"

namespace borvantis::print {

Cell Cell::bold() const
{
    Cell cell = *this;
    cell.isBold = true;
    return cell;
}

Cell Cell::quiet() const
{
    Cell cell = *this;
    cell.colour = ink::quiet;
    return cell;
}

Cell Cell::warning() const
{
    Cell cell = bold();
    cell.colour = ink::warning;
    return cell;
}

Cell Cell::tinted(QRgb background) const
{
    Cell cell = *this;
    cell.tint = background;
    return cell;
}

Cell Cell::withNote(QString note) const
{
    Cell cell = *this;
    cell.note = std::move(note);
    return cell;
}

QString Cell::text(DateOrder order) const
{
    if (const auto* date = std::get_if<Date>(&value))
        return date->toText(order);
    return number() ? number()->toGrouped(places) : std::get<QString>(value);
}

Style Cell::styled(Style surroundings) const
{
    // Bold is added and never taken away, so a plain cell in a bold row stays bold.
    surroundings.bold |= isBold;
    if (colour != ink::none)
        surroundings.colour = colour;
    return surroundings;
}

QString pounds(const Decimal& amount)
{
    // The sign is taken after rounding, so that -0.004 does not show a minus before zero. It goes
    // before the pound sign, hence the absolute amount after it.
    return (amount.rounded(2).isNegative() ? "-£" : "£") + amount.abs().toGrouped();
}

QString lines(const QStringList& texts, const QString& separator)
{
    QStringList kept;
    for (const QString& text : texts)
        if (!text.trimmed().isEmpty())
            kept << text.trimmed();
    return kept.join(separator);
}

} // namespace borvantis::print
