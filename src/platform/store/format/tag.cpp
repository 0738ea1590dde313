/*
 * Translates between a tag's header and a Tag, and makes the key bytes by which its tree is
 * searched. Reading and defining both go through understand(), which turns the expression into
 * terms; header() writes the fields that parse() reads back, and the root. appendKey() makes keys
 * from rows and prefixOf() from sought values, so the two must encode, pad and cut alike or a
 * search misses its rows. A tag without terms cannot be read, and one that is not maintainable
 * must not be changed.
 */
#include "platform/store/format/tag.h"

#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"

#include <bit>

namespace borvantis::store {
namespace {

constexpr std::size_t longestKey = 240;
constexpr std::size_t expressionsOffset = 512;
constexpr std::uint64_t topBit = 1ULL << 63;

enum Option : unsigned char {
    oneRowPerKey = 0x01,
    noDuplicates = 0x04,
    filtered = 0x08,
    plain = 0x60,
    isDirectory = 0x80
};

/// Bytes that sort as the numbers do.
std::string numberKey(double value, std::size_t length)
{
    // Values beyond 32 bits are clamped, then shifted to start at zero: -1 becomes 0x7FFFFFFF and
    // 5 becomes 0x80000005.
    if (length == 4)
        return bigBytes(4, static_cast<std::uint64_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX) - INT32_MIN));
    // Both zeros must give one key. Setting the top bit puts positive numbers above negative ones,
    // and inverting a negative one makes the larger magnitude sort first: 1.0 starts with BF F0,
    // -1.0 with 40 0F and -2.0 with 3F FF.
    const auto bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
    return bigBytes(8, (bits & topBit) != 0 ? ~bits : bits | topBit);
}

std::size_t naturalLength(const std::vector<Term>& terms)
{
    std::size_t length = 0;
    for (const Term& term : terms)
        length += term.kind == Term::Kind::text ? term.width : term.kind == Term::Kind::number ? 8 : 1;
    return length;
}

void understand(Tag& tag, const Layout& layout)
{
    tag.terms = parseExpression(tag.expression, layout).value_or(std::vector<Term>());
    if (tag.terms.empty())
        return;
    tag.fill = tag.terms.front().kind == Term::Kind::text ? ' ' : '\0';
    if (!tag.filter.empty()) {
        const auto filter = parseExpression(tag.filter, layout);
        tag.passes = filter ? filter->front().test : nullptr;
    }
    // lists() accepts every row when there is no test, so a filter that yields none must leave the
    // tag unmaintainable.
    tag.isMaintainable = tag.filter.empty() || tag.passes;
}

bool lengthSuits(const Tag& tag)
{
    // Needs at least one term. A key that starts with text may have any length, since appendKey()
    // pads or cuts it; others must match exactly, except that an integer field may have a key of 4
    // bytes.
    const Term& term = tag.terms.front();
    return term.kind == Term::Kind::text || tag.keyLength == naturalLength(tag.terms) ||
           (tag.keyLength == 4 && term.field && term.field->type == ColumnType::integer);
}

std::string partBytes(const KeyPart& part, const Term& term, std::size_t keyLength, const Charset& charset)
{
    const bool numeric = term.kind == Term::Kind::number;
    if (const auto* date = std::get_if<Date>(&part.value))
        return numeric ? numberKey(date->julianDay(), keyLength) : date->toDigits();
    if (const auto* number = std::get_if<Decimal>(&part.value)) {
        return numeric ? numberKey(nearestDouble(number->toText().toStdString()), keyLength)
                       : numberAsText(*number, term.width, term.places);
    }
    const auto& text = std::get<std::string>(part.value);
    return numeric ? numberKey(nearestDouble(text), keyLength) : inCase(charset.exported(text), term.letters, charset);
}

} // namespace

Tag Tag::read(const SharedFile& file, std::string name, std::uint32_t offset, const Layout& layout)
{
    return parse(file, std::move(name), offset, file.read(offset, headerSize), layout);
}

Tag Tag::parse(const SharedFile& file, std::string name, std::uint32_t offset, std::string header, const Layout& layout)
{
    // Ends the expression even if it fills the header to its last byte. The filter would then
    // start one byte further on, at the string's own terminator, and come out empty.
    header += '\0';
    Tag tag;
    tag.name = std::move(name);
    tag.headerOffset = offset;
    tag.keyLength = little(&header[12], 2);
    if (tag.keyLength == 0 || tag.keyLength > longestKey)
        file.damaged("a tag has an impossible key length");
    const auto options = static_cast<unsigned char>(header[14]);
    tag.isUnique = (options & noDuplicates) != 0;
    tag.descending = header[502] != 0;
    tag.expression = header.c_str() + expressionsOffset;
    if ((options & filtered) != 0)
        tag.filter = header.c_str() + expressionsOffset + tag.expression.size() + 1;

    const std::string collation = upperName(header.substr(494, 8).c_str());
    if (collation.empty() || collation == "MACHINE")
        understand(tag, layout);
    // Clearing the terms makes the tag unreadable, which is better than searching it with keys of
    // another shape.
    if (!tag.terms.empty() && !lengthSuits(tag))
        tag.terms.clear();
    if (tag.terms.empty() || (options & oneRowPerKey) != 0)
        tag.isMaintainable = false;
    return tag;
}

Tag Tag::define(const QString& file, const TableTag& definition, const Layout& layout)
{
    Tag tag{definition};
    tag.name = upperName(tag.name);
    // Both texts and their terminators share 512 bytes: 500 and 10 characters just fit. If they do
    // not, the tag stays unmaintainable and is refused below.
    if (tag.expression.size() + tag.filter.size() + 2 <= headerSize - expressionsOffset)
        understand(tag, layout);
    tag.keyLength = naturalLength(tag.terms);
    if (!tag.isMaintainable || tag.keyLength == 0 || tag.keyLength > longestKey || tag.name.empty() ||
        tag.name.size() > nameLength)
        throw WriteRefused(file,
                           QString::fromStdString("tag " + tag.name + " on " + tag.expression + " cannot be built"));
    return tag;
}

Tag Tag::directory()
{
    // The name stays empty, and by that header() knows the directory.
    Tag tag;
    tag.keyLength = nameLength;
    return tag;
}

std::string Tag::header() const
{
    std::string bytes(expressionsOffset, '\0');
    putLittle(&bytes[0], 4, root);
    putLittle(&bytes[12], 2, keyLength);
    bytes[14] = static_cast<char>(plain | (name.empty() ? isDirectory : 0) | (filter.empty() ? 0 : filtered) |
                                  (isUnique ? noDuplicates : 0));
    bytes[15] = 1;
    bytes[502] = descending ? 1 : 0;
    putLittle(&bytes[504], 2, expression.size() + 1);
    putLittle(&bytes[506], 2, filter.size() + 1);
    putLittle(&bytes[510], 2, expression.size() + 1);
    bytes += expression + '\0' + filter;
    // Fills up with zeros, which also terminate the filter.
    bytes.resize(headerSize);
    return bytes;
}

void Tag::appendKey(std::string_view row, std::string& keys) const
{
    // `keys` may already hold other keys, so the end is reckoned from its present size; the last
    // line then pads or cuts this key alone.
    const std::size_t end = keys.size() + keyLength;
    for (const Term& term : terms) {
        switch (term.kind) {
        case Term::Kind::text: term.field ? keys += term.field->raw(row) : keys += term.text(row); break;
        case Term::Kind::number: keys += numberKey(term.number(row), keyLength); break;
        case Term::Kind::logical: keys += term.test(row) ? 'T' : 'F'; break;
        }
    }
    keys.resize(end, fill);
}

std::string Tag::keyOf(std::string_view row) const
{
    std::string key;
    appendKey(row, key);
    return key;
}

std::string Tag::prefixOf(const Key& values, bool lastIsWhole, const Charset& charset) const
{
    if (values.size() > terms.size())
        throw std::invalid_argument("Too many values for the key of " + name);
    std::string prefix;
    bool tooLong = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string bytes = partBytes(values[i], terms[i], keyLength, charset);
        // Text before another value is padded to its width, so that the next one starts at its
        // proper place. A last value that is not whole stays short: "AB" then also finds "ABC".
        if (terms[i].kind == Term::Kind::text && (lastIsWhole || i + 1 < values.size())) {
            tooLong = tooLong || unpadded(bytes).size() > terms[i].width;
            bytes.resize(terms[i].width, ' ');
        }
        prefix += bytes;
    }
    // A value wider than its term can match no key, so the prefix is made one byte longer than any
    // key. With a single term of width 5, "ABCDEF" becomes "ABCDE" and a byte FF.
    if (tooLong)
        prefix.resize(keyLength + 1, '\xFF');
    else if (prefix.size() > keyLength && (lastIsWhole || unpadded(prefix).size() <= keyLength))
        prefix.resize(keyLength);
    return prefix;
}

} // namespace borvantis::store
