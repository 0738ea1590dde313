#pragma once

#include "platform/print/document.h"
#include "platform/values/date.h"

#include <QFontMetricsF>
#include <QStringList>

#include <array>
#include <map>

namespace borvantis::print {

enum class Align { left, centre, right };

/// Measures and breaks the text of one document.
class Typesetter {
public:
    explicit Typesetter(DateOrder dateOrder) : dateOrder_(dateOrder) {}

    DateOrder dateOrder() const { return dateOrder_; }

    Millimetres widthOf(QStringView line, const Style& style);

    /// Breaks at line ends, then between words, and inside a word only if it is wider than the line.
    /// Blank lines at the end are dropped, but there is always one line.
    QStringList wrap(const QString& text, const Style& style, Millimetres width);

    /// Sets wrapped text from the top of an area downwards, and returns the height that it took. A line that is one
    /// number, such as a telephone number, is never broken: too wide for the area, it is set smaller.
    Millimetres set(Marks& marks, const QString& text, const Style& style, const QRectF& area, Align align = {});

    /// Sets text on one line, in smaller type if it must: a figure is never cut or broken.
    Millimetres setLine(Marks& marks, const QString& text, Style style, const QRectF& area, Align align = {});

private:
    struct Face {
        QFontMetricsF metrics;
        std::array<Millimetres, 256> widths{};

        Millimetres widthOf(QChar character);
    };

    Face& faceOf(const Style& style);
    qsizetype breakOf(QStringView line, const Style& style, Millimetres width);
    void place(Marks& marks, const QString& line, const Style& style, const QRectF& area, Align align);

    DateOrder dateOrder_;
    std::map<Style, Face> faces_;
};

} // namespace borvantis::print
