/*
 * Deals a stream of bands onto pages. take() queues a band and deals from the front once settled()
 * knows what must stay together; finish() deals the rest without that check and hands over the
 * last page. dealFirst() turns the page when the group lacks room, and runOver() splits a band
 * that is still too tall. y_ is the height used so far on the current page.
 */
#include "platform/print/bands.h"

#include <algorithm>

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
    // An image is never split: it goes whole to the side where its top lies.
    for (auto& image : band.marks.images)
        (image.area.top() < cut ? top : rest).images.push_back(std::move(image));
    for (const auto& box : band.marks.boxes) {
        if (box.area.top() < cut)
            top.boxes.emplace_back(box).area.setBottom(std::min(box.area.bottom(), room));
        // A box across the cut goes to both sides. The test includes equality so that a rule
        // without height lying exactly on the cut is kept for the rest.
        if (box.area.bottom() >= cut)
            rest.boxes.emplace_back(box).area.setTop(std::max(box.area.top(), cut));
    }
    band.height -= cut;
    band.marks = {};
    band.marks.add(std::move(rest), {0, -cut});
    return top;
}

} // namespace

Dealer::Dealer(Millimetres firstPage, Millimetres laterPages, std::function<void(Marks)> finished)
    : finished_(std::move(finished)), bottom_(firstPage), fullPage_(laterPages)
{}

void Dealer::take(Band band)
{
    pending_.push_back(std::move(band));
    while (!pending_.empty() && settled())
        dealFirst();
}

void Dealer::finish()
{
    while (!pending_.empty())
        dealFirst();
    finished_(std::move(page_));
    page_ = {};
}

bool Dealer::breaks(const Band& band) const
{
    return band.height > fullPage_ || (band.mayBreak && band.height > 2 * leastPiece);
}

bool Dealer::settled() const
{
    Millimetres needed = 0;
    for (const Band& band : pending_) {
        needed += breaks(band) ? leastPiece : band.height;
        // The group ends at the first band that is neither a gap nor kept with the next, or that
        // can break, since a piece of that one is enough.
        if (needed > fullPage_ || breaks(band) || !(band.keepWithNext || band.isGap))
            return true;
    }
    return false;
}

Millimetres Dealer::roomNeeded() const
{
    Millimetres needed = 0;
    for (const Band& band : pending_) {
        needed += breaks(band) ? leastPiece : band.height;
        // The group fits no page, so the first band is judged by itself.
        if (needed > fullPage_)
            return std::min(pending_.front().height, fullPage_);
        if (breaks(band) || !(band.keepWithNext || band.isGap))
            break;
    }
    return needed;
}

void Dealer::dealFirst()
{
    if (pending_.front().isGap) {
        y_ += pageIsBlank_ ? 0 : pending_.front().height;
        pending_.pop_front();
        return;
    }
    // Worked out before the pop, because roomNeeded() counts the first band from the queue.
    const bool turn = !pageIsBlank_ && roomNeeded() > room();
    Band band = std::move(pending_.front());
    pending_.pop_front();
    if (turn)
        turnPage(band);
    while (band.height > room())
        runOver(band);
    put(std::move(band.marks), band.height);
    pageIsBlank_ = false;
}

void Dealer::runOver(Band& band)
{
    // A band of 33 with room for 30 gives up 23 rather than 30, so that 10 are left for the next
    // page.
    const Millimetres piece = std::min(room(), std::max(leastPiece, band.height - leastPiece));
    put(takeTop(band, piece), piece);
    turnPage(band);
}

void Dealer::turnPage(const Band& next)
{
    finished_(std::move(page_));
    page_ = {};
    // Stays true after the heading is put below, so a gap straight after it is dropped and the
    // next band does not turn the page again.
    pageIsBlank_ = true;
    y_ = 0;
    bottom_ = fullPage_;
    if (next.heading && next.heading->height < fullPage_ / 2)
        put(next.heading->marks, next.heading->height);
}

void Dealer::put(Marks marks, Millimetres height)
{
    page_.add(std::move(marks), {0, y_});
    y_ += height;
}

Band joined(Bands bands)
{
    Band whole;
    for (Band& band : bands) {
        whole.marks.add(std::move(band.marks), {0, whole.height});
        whole.height += band.height;
    }
    return whole;
}

} // namespace borvantis::print
