#pragma once

// Tables hold Windows-1252: one byte for each character, so a column's width counts both.

#include <QString>

#include <string>
#include <string_view>

namespace borvantis {

bool inCodePage(QChar character);
bool inCodePage(QStringView text);

/// Throws Failure for a character that the code page lacks: it is never stored as something else.
std::string toCodePage(QStringView text);

/// Every byte reads as a character, and toCodePage() gives the same byte back.
QString fromCodePage(std::string_view bytes);

/// Case changes that keep the length and stay inside the code page, unlike QString's ("ß" and "µ" are left alone).
char upperCased(char byte);
char lowerCased(char byte);
QString upperCased(QString text);

} // namespace borvantis
