#pragma once

// The band engine. A block turns into bands, strips as wide as the text area, and the bands are dealt onto pages.

#include "platform/print/document.h"

#include <deque>
#include <functional>
#include <memory>

namespace borvantis::print {

class Typesetter;

struct Band {
    Millimetres height = 0;
    Marks marks;
    bool keepWithNext = false;           ///< a heading: never the last thing on a page
    bool isGap = false;                  ///< left out at the top of a page
    bool mayBreak = false;               ///< may run over pages, between its lines; one taller than a page always does
    std::shared_ptr<const Band> heading; ///< printed above it when it is the first on a page
};

using Bands = std::vector<Band>;

/// A part of a document that can be set at any width. An empty block prints nothing and takes no room.
using Block = std::function<Bands(Typesetter&, Millimetres width)>;
using Blocks = std::vector<Block>;

/// The bands one under the other, as one band.
Band joined(Bands bands);

/// Deals bands onto pages of the given heights as they come, and hands over each page as soon as it is full, so that a
/// long document need not be held whole. There is always at least one page.
class Dealer {
public:
    Dealer(Millimetres firstPage, Millimetres laterPages, std::function<void(Marks)> finished);

    void take(Band band);
    /// Deals what is left and hands over the last page.
    void finish();

private:
    bool breaks(const Band& band) const;
    /// Whether the bands that must stay with the first one have all come.
    bool settled() const;
    /// For the first band and all that must stay with it, unless no page could hold them together.
    Millimetres roomNeeded() const;
    Millimetres room() const { return bottom_ - y_; }
    void dealFirst();
    void runOver(Band& band);
    void turnPage(const Band& next);
    void put(Marks marks, Millimetres height);

    std::function<void(Marks)> finished_;
    std::deque<Band> pending_;
    Marks page_;
    bool pageIsBlank_ = true;
    Millimetres y_ = 0;
    Millimetres bottom_;
    Millimetres fullPage_;
};

} // namespace borvantis::print
