#include "platform/print/document.h"

#include <algorithm>
#include <iterator>

namespace borvantis::print {

void Marks::add(Marks other, QPointF offset)
{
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

void Document::append(Document copy)
{
    std::ranges::move(copy.pages, std::back_inserter(pages));
}

} // namespace borvantis::print
