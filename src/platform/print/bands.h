#pragma once

// The band engine. A block turns into bands, strips as wide as the text area, and the bands are dealt onto pages.

#include "platform/print/document.h"

#include <functional>
#include <memory>

namespace borvantis::print {

class Typesetter;

struct Band {
    Millimetres height = 0;
    Marks marks;
    bool keepWithNext = false; ///< a heading: never the last thing on a page
    bool isGap = false;        ///< left out at the top of a page
    bool startsPage = false;
    bool mayBreak = false;               ///< may run over pages, between its lines; one taller than a page always does
    std::shared_ptr<const Band> heading; ///< printed above it when it is the first on a page
};

using Bands = std::vector<Band>;

/// A part of a document that can be set at any width. An empty block prints nothing and takes no room.
using Block = std::function<Bands(Typesetter&, Millimetres width)>;
using Blocks = std::vector<Block>;

/// The bands one under the other, as one band.
Band joined(Bands bands);

/// Deals bands onto pages of the given heights. There is always at least one page.
std::vector<Marks> paginate(Bands bands, Millimetres firstPage, Millimetres laterPages);

} // namespace borvantis::print
