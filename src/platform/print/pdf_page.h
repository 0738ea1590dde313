#pragma once

// One page of the house PDF writer: its boxes, pictures and text as the file's instructions, written by a worker
// while the next page is laid out.

#include "platform/print/document.h"
#include "platform/print/pdf_face.h"

#include <QByteArray>
#include <QChar>

#include <vector>

namespace borvantis::print::pdf {

/// A page as a worker writes it: its instructions, squeezed, and the glyphs that it uses, each with the characters
/// that it stands for.
struct WrittenPage {
    struct Use {
        EmbeddedFace* face;
        quint32 glyph;
        QChar character;
    };

    QByteArray content;
    std::vector<Use> uses;
    bool anotherFace = false;
};

/// What the page's text needs of the file: the font that shows each text, found before the page is handed on.
struct PageToWrite {
    Page page;
    std::vector<EmbeddedFace*> fonts; ///< one for each text
    QByteArray drawnInFront;          ///< the watermark and the pictures, over the boxes and under the text
    double height = 0;                ///< of the paper, in points
};

/// Runs on a worker: the glyphs are looked up in the worker's own faces, the fonts are only read.
WrittenPage writePage(const PageToWrite& job);

} // namespace borvantis::print::pdf
