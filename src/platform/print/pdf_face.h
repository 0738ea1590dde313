#pragma once

// One face of the house type as a PDF file embeds it: a TrueType subset of the glyphs that the pages use, their
// widths, and what each stands for, so that text can be searched and copied.

#include <QByteArray>
#include <QChar>
#include <QRawFont>

#include <functional>
#include <vector>

namespace borvantis::print::pdf {

/// A glyph that stands for several characters, such as a space and a no-break space or a hyphen and a soft hyphen,
/// is read back from the file as the plainest of them, whichever a page used first, so that a copied reference or a
/// search for two words still matches. None is 0.
bool plainer(char16_t character, char16_t than);

/// Every size of a face shares one font in the file.
class EmbeddedFace {
public:
    /// `number` names it among the file's fonts; `objectNumber` is the file's object that it will be written as.
    EmbeddedFace(const QRawFont& font, int number, int objectNumber);

    /// Whether the glyph data can be embedded as it is: outlines in TrueType form, within the face.
    bool embeddable() const { return embeddable_; }
    bool holds(quint32 glyph) const { return glyph < widths_.size(); }

    const QByteArray& resource() const { return resource_; }
    int object() const { return object_; }
    /// In thousandths of the type size, as the file's widths give it.
    double widthOf(quint32 glyph) const { return widths_[glyph]; }

    /// Keeps the glyph in the subset, read back as the character unless it already stands for a plainer one.
    void use(quint32 glyph, QChar character)
    {
        if (plainer(character.unicode(), characters_[glyph]))
            characters_[glyph] = character.unicode();
    }

    /// The font's objects, numbered from its own on, with `reserve` giving the numbers of the others. False, with
    /// nothing written, when the face cannot be subset.
    bool write(const std::function<void(int, const QByteArray&)>& writeObject,
               const std::function<int()>& reserve) const;

private:
    QByteArray subset() const;
    QByteArray widthsArray() const;
    QByteArray characterMap() const;

    QRawFont font_;
    QByteArray resource_;
    int object_;
    bool embeddable_;
    QByteArray name_;
    int unitsPerEm_ = 1000;
    std::vector<double> widths_;
    std::vector<char16_t> characters_; ///< what each glyph used stands for; 0 for one not used
};

} // namespace borvantis::print::pdf
