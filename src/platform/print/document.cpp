/*
 * Gathers placed marks and walks a document's pages, the ready ones first and then those laid out
 * on demand.
 */
#include "platform/print/document.h"

#include <algorithm>
#include <iterator>

namespace borvantis::print {

void Marks::add(Marks other, QPointF offset)
{
    // `other` is this call's own copy, so its marks can be shifted in place.
    for (auto& box : other.boxes) {
        box.area.translate(offset);
        boxes.push_back(box);
    }
    for (auto& image : other.images) {
        image.area.translate(offset);
        images.push_back(std::move(image));
    }
    for (auto& text : other.texts) {
        text.at += offset;
        texts.push_back(std::move(text));
    }
}

void Document::eachPage(const std::function<void(const Page&)>& take) const
{
    for (const Page& page : pages)
        take(page);
    if (later)
        later->layOut([&](Page page) { take(page); });
}

std::vector<Page> Document::everyPage() const
{
    std::vector<Page> all;
    all.reserve(pageCount());
    eachPage([&](const Page& page) { all.push_back(page); });
    return all;
}

void Document::append(Document copy)
{
    if (later || copy.later) {
        // everyPage reads `later`, so it has to run before the reset, or the later pages would be
        // lost. Afterwards the whole job sits in `pages`.
        pages = everyPage();
        later.reset();
        copy.pages = copy.everyPage();
    }
    std::ranges::move(copy.pages, std::back_inserter(pages));
}

} // namespace borvantis::print
