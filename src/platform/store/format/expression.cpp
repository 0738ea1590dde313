/*
 * Turns the text of a key or filter into functions that work out its value from a row's bytes. The
 * Parser reads by recursive descent, from .OR. through .AND., .NOT. and comparisons down to sums
 * and single values; where a level finds its operator, it wraps the functions from beneath in a
 * new Term. Columns are read only when a caller runs the result on a row. What the grammar lacks
 * ends in NotUnderstood, which parseExpression turns into an empty result. A text term's function
 * gives exactly width bytes for a whole row, and comparing and cut count on that.
 */
#include "platform/store/format/expression.h"

#include "platform/values/text.h"

#include <algorithm>
#include <cctype>

namespace borvantis::store {
namespace {

using Kind = Term::Kind;
using Row = std::string_view;

struct NotUnderstood {};

void require(bool understood)
{
    if (!understood)
        throw NotUnderstood();
}

bool isNameLetter(char letter)
{
    return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '_';
}

Term logicalTerm(std::function<bool(Row)> test)
{
    return {.kind = Kind::logical, .test = std::move(test)};
}

Term rawTerm(const Field* field)
{
    return {.width = field->size(), .field = field, .text = [field](Row row) { return std::string(field->raw(row)); }};
}

// Refuses an unknown name, a memo, a column that can be null and a currency column: keyValue has
// no case of its own for currency, and reads numbers without looking at the null bit.
Term fieldTerm(const Field* field)
{
    require(field && field->nullByte == 0 && !field->isMemo() && field->type != ColumnType::currency);
    if (field->type == ColumnType::text)
        return rawTerm(field);
    if (field->type == ColumnType::logical)
        return logicalTerm([field](Row row) { return field->logical(row); });
    return {.kind = Kind::number, .field = field, .number = [field](Row row) { return field->keyValue(row); }};
}

// A lone term passes through with its field and letters intact; a sum of several has no field,
// since its bytes are no single column's.
Term joined(std::vector<Term> terms)
{
    if (terms.size() == 1)
        return std::move(terms.front());
    Term whole;
    for (const Term& term : terms)
        whole.width += term.width;
    whole.text = [terms = std::move(terms)](Row row) {
        std::string text;
        for (const Term& term : terms)
            text += term.text(row);
        return text;
    };
    return whole;
}

/// Below, at or above zero. Unless the comparison is exact, texts are compared only as far as the right one goes.
std::function<int(Row)> comparing(Term left, Term right, bool exact)
{
    require(left.kind == right.kind);
    return [left = std::move(left), right = std::move(right), exact](Row row) {
        if (left.kind == Kind::logical)
            return int(left.test(row)) - int(right.test(row));
        if (left.kind == Kind::number)
            return int(left.number(row) > right.number(row)) - int(left.number(row) < right.number(row));
        // With "=", a left text "ABC" equals "AB", as it is cut to the right one's width of 2;
        // with "==" it comes out above. An empty right text then equals everything under "=".
        return left.text(row).compare(0, exact ? std::string::npos : right.width, right.text(row));
    };
}

class Parser {
public:
    Parser(std::string_view text, const Layout& layout) : rest_(text), layout_(layout) {}

    // The first pass checks the grammar and finds the kind. A text can have come only from a sum,
    // as the operators above it give a logical, so a second pass from the same start returns the
    // sum's terms unjoined.
    std::vector<Term> whole()
    {
        const std::string_view all = rest_;
        std::vector<Term> terms;
        terms.push_back(either());
        require(take("") && rest_.empty());
        if (terms.front().kind != Kind::text)
            return terms;
        rest_ = all;
        return sum();
    }

private:
    // Blanks are skipped even when the token is not there, so after a failed take the rest starts
    // at a non-blank. Letters are matched in either case here, and the expression itself is left
    // alone, because quoted text must keep its case.
    bool take(std::string_view token)
    {
        rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size()));
        // Tokens are upper case; this is tried at every turn of every expression of every table that is opened.
        const auto matches = [](char wanted, char found) {
            return found == wanted || (found >= 'a' && found <= 'z' && found - 'a' + 'A' == wanted);
        };
        const bool there =
            rest_.size() >= token.size() && std::equal(token.begin(), token.end(), rest_.begin(), matches);
        rest_.remove_prefix(there ? token.size() : 0);
        return there;
    }

    template <class Belongs>
    std::string_view takeWhile(Belongs belongs)
    {
        std::size_t length = 0;
        while (length < rest_.size() && belongs(rest_[length]))
            ++length;
        return std::exchange(rest_, rest_.substr(length)).substr(0, length);
    }

    static std::function<bool(Row)> testOf(Term term)
    {
        require(term.kind == Kind::logical);
        return std::move(term.test);
    }

    Term either()
    {
        Term term = both();
        while (take(".OR."))
            term = logicalTerm([a = testOf(std::move(term)), b = testOf(both())](Row row) { return a(row) || b(row); });
        return term;
    }

    Term both()
    {
        Term term = negation();
        while (take(".AND.")) {
            term = logicalTerm(
                [a = testOf(std::move(term)), b = testOf(negation())](Row row) { return a(row) && b(row); });
        }
        return term;
    }

    // Stands above comparison, so .NOT. A = B denies the whole comparison, while .NOT. A .AND. B
    // denies A alone.
    Term negation()
    {
        if (take(".NOT.") || take("!"))
            return logicalTerm([test = testOf(negation())](Row row) { return !test(row); });
        return comparison();
    }

    Term comparison()
    {
        struct Relation {
            std::string_view sign;
            bool below, equal, above;
        };
        // The first sign that fits is taken, so a longer sign must come before its own beginning:
        // with "<" ahead of "<=", the "=" would be left where a value is expected.
        static constexpr Relation relations[] = {
            {"==", false, true, false}, {"<>", true, false, true}, {"!=", true, false, true},
            {"#", true, false, true},   {"<=", true, true, false}, {">=", false, true, true},
            {"=", false, true, false},  {"<", true, false, false}, {">", false, false, true}};
        Term left = joined(sum());
        for (const Relation& relation : relations) {
            if (!take(relation.sign))
                continue;
            auto compare = comparing(std::move(left), joined(sum()), relation.sign == "==");
            return logicalTerm([compare = std::move(compare), relation](Row row) {
                const int order = compare(row);
                return order < 0 ? relation.below : order > 0 ? relation.above : relation.equal;
            });
        }
        return left;
    }

    std::vector<Term> sum()
    {
        std::vector<Term> terms;
        terms.push_back(value());
        while (take("+")) {
            terms.push_back(value());
            require(terms.front().kind == Kind::text && terms.back().kind == Kind::text);
        }
        return terms;
    }

    Term value()
    {
        if (take("("))
            return closed(either());
        if (take(".T."))
            return logicalTerm([](Row) { return true; });
        if (take(".F."))
            return logicalTerm([](Row) { return false; });
        for (const std::string_view quote : {"'", "\""}) {
            if (!take(quote))
                continue;
            // Unlike take, takeWhile skips nothing, so blanks after the opening quote stay in the
            // text. The other kind of quote may stand inside.
            const std::string text(takeWhile([&](char letter) { return letter != quote.front(); }));
            require(take(quote));
            return {.width = text.size(), .text = [text](Row) { return text; }};
        }
        if (rest_.find_first_of("-0123456789") == 0)
            return {.kind = Kind::number, .number = [number = literal()](Row) { return number; }};
        const std::string name = upperName(takeWhile(isNameLetter));
        return take("(") ? closed(call(name)) : fieldTerm(layout_.find(name));
    }

    Term closed(Term term)
    {
        require(take(")"));
        return term;
    }

    double literal()
    {
        const bool negative = take("-");
        // A point belongs to the number only before a digit: 1.AND. gives 1 and leaves .AND. to be
        // read, while 1.5.AND. gives 1.5. The letter comes by reference because its address is
        // used to look at the next one.
        const auto digits = takeWhile([this](const char& letter) {
            const auto isDigit = [](char digit) { return digit >= '0' && digit <= '9'; };
            return isDigit(letter) || (letter == '.' && &letter != &rest_.back() && isDigit((&letter)[1]));
        });
        require(!digits.empty());
        return negative ? -nearestDouble(digits) : nearestDouble(digits);
    }

    // Without a comma the default holds. A negative or too large number is refused before the
    // cast, which cuts off a fraction.
    std::size_t argument(std::size_t otherwise, double largest = 255)
    {
        if (!take(","))
            return otherwise;
        const double number = literal();
        require(number >= 0 && number <= largest);
        return static_cast<std::size_t>(number);
    }

    Term call(const std::string& name)
    {
        // Answered before either() is called, as DELETED has no argument to parse; the mark is the
        // row's first byte.
        if (name == "DELETED")
            return logicalTerm([](Row row) { return row.front() == deletedMark; });
        Term inner = either();
        const Field* field = inner.field;
        if (name == "DTOS") {
            // A date column already holds its digits as text, so its bytes serve unchanged; a
            // dateTime column, kept in binary, is refused.
            require(field && inner.kind == Kind::number && field->type == ColumnType::date);
            return rawTerm(field);
        }
        if (name == "STR") {
            require(field && inner.kind == Kind::number && field->isNumeric());
            const std::size_t width = argument(10);
            const int places = static_cast<int>(argument(0, Decimal::maxPlaces));
            return {.width = width, .places = places, .text = [=](Row row) {
                        return numberAsText(field->number(row), width, places);
                    }};
        }
        require(inner.kind == Kind::text);
        return name == "UPPER" || name == "LOWER" ? cased(name, std::move(inner)) : cut(name, std::move(inner));
    }

    Term cased(const std::string& name, Term inner) const
    {
        const auto letters = name == "UPPER" ? Term::Case::upper : Term::Case::lower;
        // No field is set, as the bytes may no longer be the column's own.
        return {.width = inner.width,
                .letters = letters,
                .text = [text = std::move(inner.text), letters, charset = layout_.charset](Row row) {
                    return inCase(text(row), letters, charset);
                }};
    }

    Term cut(const std::string& name, Term inner)
    {
        require(name == "LEFT" || name == "SUBSTR");
        // Positions count from 1. A missing or zero start wraps round to the largest size_t, which
        // the next line refuses.
        const std::size_t from = name == "LEFT" ? 0 : argument(0) - 1;
        require(from < inner.width);
        // SUBSTR(CODE,3,5) on a width of 6 has a from of 2 and gets min(5, 4) = 4 bytes.
        const std::size_t width = std::min(argument(inner.width), inner.width - from);
        return {.width = width, .letters = inner.letters, .text = [text = std::move(inner.text), from, width](Row row) {
                    return text(row).substr(from, width);
                }};
    }

    std::string_view rest_;
    const Layout& layout_;
};

} // namespace

std::optional<std::vector<Term>> parseExpression(std::string_view expression, const Layout& layout)
{
    try {
        return Parser(expression, layout).whole();
    } catch (const NotUnderstood&) {
        return std::nullopt;
    }
}

// Scans words without parsing, so a word inside quotes counts too, and a column named twice is
// listed twice. The added blank closes the last word.
std::vector<const Field*> fieldsNamedIn(std::string_view expression, const Layout& layout)
{
    std::vector<const Field*> fields;
    std::string name;
    for (const char letter : upperName(expression) + ' ') {
        if (isNameLetter(letter)) {
            name += letter;
            continue;
        }
        // A container may know a column by a longer name than the table does.
        if (const Field* field = layout.find(name.substr(0, 10)); field || name.starts_with("DELE"))
            fields.push_back(field);
        name.clear();
    }
    return fields;
}

std::string inCase(std::string text, Term::Case letters, const Charset& charset)
{
    if (letters == Term::Case::kept)
        return text;
    for (char& letter : text)
        letter = charset.withCase(letter, letters == Term::Case::upper);
    return text;
}

// The text 12.50 gets one blank in front in a width of 6, and becomes **** in a width of 4.
std::string numberAsText(const Decimal& number, std::size_t width, int places)
{
    const std::string text = number.toAscii(places);
    return text.size() > width ? std::string(width, '*') : std::string(width - text.size(), ' ') + text;
}

} // namespace borvantis::store
