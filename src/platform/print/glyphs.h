#pragma once

// The glyphs of the house face, each character looked up once. The painter and our own PDF writer place them alike,
// each where the typesetter measured it.

#include "platform/print/document.h"

#include <QRawFont>

#include <array>
#include <optional>
#include <utility>

namespace borvantis::print {

/// Where the baseline lies below the top of a line, as a share of the type size.
constexpr double baseline = 0.98;

/// The glyphs of one style, with their advances in font units.
class Face {
public:
    explicit Face(const Style& style);

    const QRawFont& font() const { return font_; }

    /// Glyph 0 where the face lacks the character.
    std::pair<quint32, double> of(QChar character)
    {
        if (character.unicode() >= known_.size())
            return lookUp(character);
        auto& known = known_[character.unicode()];
        if (!known)
            known = lookUp(character);
        return *known;
    }

private:
    std::pair<quint32, double> lookUp(QChar character) const;

    QRawFont font_;
    std::array<std::optional<std::pair<quint32, double>>, 256> known_;
};

/// Every page of a long report uses the same few styles. Each thread has its own.
Face& faceOf(const Style& style);

} // namespace borvantis::print
