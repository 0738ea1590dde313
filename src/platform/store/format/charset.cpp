/*
 * Translates text byte for byte between Windows-1252 and two older code pages, and changes the
 * case of letters in a table's own code page. The two lists hold the characters for the bytes from
 * 0x80 up, in order, so a byte's index is its code less 0x80 and a search gives the way back. The
 * constructor picks a list by the mark; for other marks the view stays empty, which isOurs takes
 * to mean that bytes pass unchanged.
 */
#include "platform/store/format/charset.h"

#include "platform/values/code_page.h"
#include "platform/values/failure.h"

namespace borvantis::store {
namespace {

constexpr std::u16string_view page437 = u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                        u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
constexpr std::u16string_view page850 = u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
                                        u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";
constexpr unsigned upperStart = 0x80;

} // namespace

Charset::Charset(char mark) : mark_(mark), upperHalf_(mark == 1 ? page437 : mark == 2 ? page850 : u"") {}

std::string Charset::imported(std::string bytes) const
{
    if (isOurs())
        return bytes;
    for (char& byte : bytes) {
        if (const auto code = static_cast<unsigned char>(byte); code >= upperStart) {
            const QChar character = upperHalf_[code - upperStart];
            // A "?" put here cannot be turned back: it lies below 0x80, so exported leaves it as
            // it is.
            byte = inCodePage(character) ? toCodePage(QString(character)).front() : '?';
        }
    }
    return bytes;
}

std::string Charset::exported(std::string bytes) const
{
    if (isOurs())
        return bytes;
    for (char& byte : bytes) {
        if (static_cast<unsigned char>(byte) < upperStart)
            continue;
        const QString character = fromCodePage({&byte, 1});
        const auto at = upperHalf_.find(character.front().unicode());
        if (at == upperHalf_.npos)
            throw Failure(QString("The character \"%1\" cannot be stored in this table.").arg(character));
        byte = static_cast<char>(upperStart + at);
    }
    return bytes;
}

char Charset::withCase(char letter, bool upper) const
{
    const auto code = static_cast<unsigned char>(letter);
    if (isOurs() || code < upperStart)
        return upper ? upperCased(letter) : lowerCased(letter);
    const QChar character = upperHalf_[code - upperStart];
    // In 437, é is 0x82 and É, at index 16, gives 0x90; ê has no capital there and stays as it is.
    const auto at = upperHalf_.find((upper ? character.toUpper() : character.toLower()).unicode());
    return at == upperHalf_.npos ? letter : static_cast<char>(upperStart + at);
}

// Changes a to z alone, whatever the locale.
std::string upperName(std::string_view name)
{
    std::string upper(name);
    for (char& letter : upper) {
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
    }
    return upper;
}

} // namespace borvantis::store
