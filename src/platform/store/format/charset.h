#pragma once

#include <string>
#include <string_view>

namespace borvantis::store {

/// A table's code page. The program works in Windows-1252; old tables of other programs may be in 437 or 850.
class Charset {
public:
    static constexpr char windowsMark = 0x03;

    explicit Charset(char mark = windowsMark);

    char mark() const { return mark_; }
    bool isOurs() const { return upperHalf_.empty(); }
    /// A character that we lack reads as "?".
    std::string imported(std::string bytes) const;
    /// Throws Failure for a character that the table's code page lacks.
    std::string exported(std::string bytes) const;
    char withCase(char letter, bool upper) const;

private:
    char mark_;
    std::u16string_view upperHalf_;
};

/// For the names of tables, columns and tags.
std::string upperName(std::string_view name);

} // namespace borvantis::store
