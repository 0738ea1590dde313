#include "platform/print/bands.h"

#include <algorithm>
#include <span>

namespace borvantis::print {
namespace {

/// A band that runs over pages leaves at least this much on either side of the break: about two lines.
constexpr Millimetres leastPiece = 10;

/// Takes from a band the lines that fit the room. The band keeps the rest, moved up to its top.
Marks takeTop(Band& band, Millimetres room)
{
    Marks top;
    Marks rest;
    Millimetres cut = room;
    for (auto& text : band.marks.texts) {
        const bool fits = text.at.y() + text.style.lineHeight() <= room;
        if (!fits)
            cut = std::min(cut, text.at.y());
        (fits ? top : rest).texts.push_back(std::move(text));
    }
    for (auto& image : band.marks.images)
        (image.area.top() < cut ? top : rest).images.push_back(std::move(image));
    for (const auto& box : band.marks.boxes) {
        if (box.area.top() < cut)
            top.boxes.emplace_back(box).area.setBottom(std::min(box.area.bottom(), room));
        if (box.area.bottom() >= cut)
            rest.boxes.emplace_back(box).area.setTop(std::max(box.area.top(), cut));
    }
    band.height -= cut;
    band.marks = {};
    band.marks.add(std::move(rest), {0, -cut});
    return top;
}

class Dealer {
public:
    Dealer(Millimetres firstPage, Millimetres laterPages) : bottom_(firstPage), fullPage_(laterPages) {}

    std::vector<Marks> deal(std::span<Band> bands)
    {
        for (std::size_t at = 0; at < bands.size(); ++at) {
            Band& band = bands[at];
            if (band.isGap) {
                y_ += pageIsBlank_ ? 0 : band.height;
                continue;
            }
            if (!pageIsBlank_ && (band.startsPage || roomNeeded(bands.subspan(at)) > room()))
                turnPage(band);
            while (band.height > room())
                runOver(band);
            put(std::move(band.marks), band.height);
            pageIsBlank_ = false;
        }
        return std::move(pages_);
    }

private:
    Millimetres room() const { return bottom_ - y_; }

    /// For the first band and all that must stay with it, unless no page could hold them together.
    Millimetres roomNeeded(std::span<const Band> bands) const
    {
        Millimetres needed = 0;
        for (const Band& band : bands) {
            const bool breaks = band.height > fullPage_ || (band.mayBreak && band.height > 2 * leastPiece);
            needed += breaks ? leastPiece : band.height;
            if (needed > fullPage_)
                return std::min(bands.front().height, fullPage_);
            if (breaks || !(band.keepWithNext || band.isGap))
                break;
        }
        return needed;
    }

    void runOver(Band& band)
    {
        const Millimetres piece = std::min(room(), std::max(leastPiece, band.height - leastPiece));
        put(takeTop(band, piece), piece);
        turnPage(band);
    }

    void turnPage(const Band& next)
    {
        pages_.emplace_back();
        pageIsBlank_ = true;
        y_ = 0;
        bottom_ = fullPage_;
        if (next.heading && next.heading->height < fullPage_ / 2)
            put(next.heading->marks, next.heading->height);
    }

    void put(Marks marks, Millimetres height)
    {
        pages_.back().add(std::move(marks), {0, y_});
        y_ += height;
    }

    std::vector<Marks> pages_{1};
    bool pageIsBlank_ = true;
    Millimetres y_ = 0;
    Millimetres bottom_;
    Millimetres fullPage_;
};

} // namespace

Band joined(Bands bands)
{
    Band whole;
    for (Band& band : bands) {
        whole.marks.add(std::move(band.marks), {0, whole.height});
        whole.height += band.height;
    }
    return whole;
}

std::vector<Marks> paginate(Bands bands, Millimetres firstPage, Millimetres laterPages)
{
    return Dealer(firstPage, laterPages).deal(bands);
}

} // namespace borvantis::print
