#pragma once

// Finished pages: everything on them is placed, in millimetres from the top left corner of the paper.
// The preview, the printer and a PDF file all paint these, so they cannot disagree.

#include <QImage>
#include <QRectF>
#include <QString>

#include <compare>
#include <functional>
#include <memory>
#include <vector>

namespace borvantis::print {

using Millimetres = double;

enum class Orientation { portrait, landscape };

/// The colours of the house style. All of them survive a black-and-white printer.
namespace ink {
constexpr QRgb none = 0;
constexpr QRgb text = 0xff1a1d21;
constexpr QRgb quiet = 0xff5b6470;
constexpr QRgb accent = 0xff1f3a5f;
constexpr QRgb warning = 0xffb3261e;
constexpr QRgb rule = 0xffc3c9d1;
constexpr QRgb tint = 0xffeef1f5;
constexpr QRgb paper = 0xffffffff;
} // namespace ink

struct Style {
    double points = 9;
    bool bold = false;
    bool italic = false;
    QRgb colour = ink::text;

    constexpr Millimetres size() const { return points * 25.4 / 72; }
    constexpr Millimetres lineHeight() const { return size() * 1.3; }

    friend auto operator<=>(const Style&, const Style&) = default;
};

/// One line of text, placed by the top left corner of its line.
struct PlacedText {
    QPointF at;
    QString text;
    Style style;
};

/// A filled or outlined rectangle. One with no height is a rule.
struct PlacedBox {
    QRectF area;
    QRgb fill = ink::none;
    QRgb outline = ink::none;
    Millimetres weight = 0.2;
};

struct PlacedImage {
    QRectF area;
    QImage image;
};

/// What is drawn on a page or on a part of one: boxes at the back, text in front.
struct Marks {
    std::vector<PlacedBox> boxes;
    std::vector<PlacedImage> images;
    std::vector<PlacedText> texts;

    void add(Marks other, QPointF offset);
};

struct Page {
    Marks marks;
    QString watermark; ///< in large pale letters across the page
};

/// Pages that are laid out afresh each time they are painted, one at a time, so that a long report of a whole firm
/// never sits in memory at once.
struct LaterPages {
    std::size_t count = 0;
    std::function<void(const std::function<void(Page)>& take)> layOut;
};

/// A4 pages.
struct Document {
    QString title; ///< names the preview, the print job and the PDF file
    Orientation orientation = Orientation::portrait;
    std::vector<Page> pages;
    std::shared_ptr<const LaterPages> later; ///< after `pages`, when the document is long

    QSizeF paper() const { return orientation == Orientation::portrait ? QSizeF(210, 297) : QSizeF(297, 210); }

    std::size_t pageCount() const { return pages.size() + (later ? later->count : 0); }
    /// Every page in turn, the later ones laid out as they come.
    void eachPage(const std::function<void(const Page&)>& take) const;
    /// Every page at hand, for a caller that turns them at random, such as the preview.
    std::vector<Page> everyPage() const;

    /// Adds a further copy to the job. Its pages keep their own numbers.
    void append(Document copy);
};

} // namespace borvantis::print
