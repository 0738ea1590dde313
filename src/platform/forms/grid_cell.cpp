#include "platform/forms/grid_cell.h"

namespace borvantis {

Cell Cell::wrapped(QString text)
{
    Cell cell(std::move(text));
    cell.kind = Kind::memo;
    return cell;
}

Cell Cell::picture(QString icon, QString meaning)
{
    // A picture that is given no meaning is at least named, "red_card" as "Red card", for its tooltip and for the
    // users who hear the screen rather than see it.
    if (meaning.isEmpty() && !icon.isEmpty()) {
        meaning = QString(icon).replace('_', ' ');
        meaning[0] = meaning[0].toUpper();
    }
    Cell cell(std::move(meaning));
    cell.kind = Kind::picture;
    cell.icon = std::move(icon);
    return cell;
}

Cell Cell::oneOf(QStringList options, int chosen)
{
    Cell cell;
    cell.kind = Kind::options;
    cell.options = std::move(options);
    cell.chosen = chosen;
    return cell;
}

Cell Cell::on(QColor colour) &&
{
    fill = colour;
    return std::move(*this);
}

Cell Cell::emphasised() &&
{
    isEmphasised = true;
    return std::move(*this);
}

Cell Cell::locked(bool locked) &&
{
    isLocked = locked;
    return std::move(*this);
}

} // namespace borvantis
