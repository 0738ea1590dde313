#pragma once

#include <QColor>

namespace borvantis {

/// Colours of text.
namespace ink {
inline constexpr QColor normal{31, 41, 55};
inline constexpr QColor muted{100, 112, 128};
inline constexpr QColor red{200, 16, 16};
inline constexpr QColor blue{16, 64, 208};
inline constexpr QColor green{16, 120, 56};
} // namespace ink

/// Colours of surfaces.
namespace paper {
inline constexpr QColor window{243, 245, 248};
inline constexpr QColor entry{255, 255, 255};
inline constexpr QColor focused{255, 255, 160};
inline constexpr QColor shown{233, 237, 242};
inline constexpr QColor line{196, 204, 215};
inline constexpr QColor accent{37, 99, 200};
} // namespace paper

/// Properties of a push button that the theme draws by.
inline constexpr const char* primaryProperty = "primary";
inline constexpr const char* largeProperty = "large";
/// A button of the kit that shows its caption, and so needs an access key.
inline constexpr const char* captionedProperty = "captioned";
/// A button that must answer a key: Alt and a letter of its caption, or a shortcut told in its tooltip.
inline constexpr const char* keyedProperty = "keyed";
/// Counts the times a form gave a button a new caption with a key of its own, meaning that it now does another thing.
inline constexpr const char* rekeyedProperty = "rekeyed";
/// An entry that keeps its usual colour while it has the focus.
inline constexpr const char* plainFocusProperty = "plainFocus";
/// The character that a password entry shows for each one typed.
inline constexpr const char* maskProperty = "mask";

/// Gives the application its style, palette and font. Call it once, before the first window.
void applyTheme();

} // namespace borvantis
