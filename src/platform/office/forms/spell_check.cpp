/*
 * Leads the user through the unknown words of a text, one at a time, and gives back the corrected
 * text. A search from the current position fills the form with the next word and its suggestions;
 * changing, ignoring or adding the word moves the position past it and searches again, until
 * nothing is found and the form finishes. The text, the position and the word found are shared by
 * these steps, and the word's place holds good just until the text is edited, so an edit is
 * followed by a new search.
 */
#include "platform/office/forms/spell_check.h"

#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "platform/office/spelling.h"

#include <set>

namespace borvantis::office {
namespace {

/// Enough of the text either side of the word for the user to see which one it is.
constexpr qsizetype contextLength = 36;

// Wraps the word so that the grid can bind its column to a member.
struct Suggestion {
    QString word;
};

QString contextOf(const QString& text, const Misspelling& found)
{
    // A five-letter word at position 40 of a text of 200 shows characters 4 to 80, with dots at
    // both ends. Dots appear only where text was cut off.
    const qsizetype start = std::max<qsizetype>(found.position - contextLength, 0);
    const qsizetype end = std::min(text.size(), found.position + found.word.size() + contextLength);
    // Line breaks and runs of spaces become single spaces, so the excerpt stays on one line.
    QString shown = text.mid(start, end - start).simplified();
    return (start > 0 ? "..." : "") + shown + (end < text.size() ? "..." : "");
}

class SpellCheck : public FormFor<QString> {
public:
    SpellCheck(Desk& desk, Spelling& spelling, const QString& caption, const QString& text)
        : FormFor(desk, "SpellCheck", caption), spelling_(spelling), text_(text)
    {
        suggestions.column("Suggestions", &Suggestion::word).width(30);
        // Moving through the suggestions copies the word into the field, so change has a single
        // place to read from.
        suggestions.onRowChange([this] {
            if (const auto chosen = suggestions.current())
                changeTo_ = chosen->word;
        });
        suggestions.onChoose([this] { change(); });
        suggestions.setRowsWanted(6);
        onOpen([this] { findNext(); });
        layOut(Column{
            Fields{notFound, inText, changeTo},
            suggestions,
            Buttons{changeButton, ignoreButton, addButton, cancelButton},
        });
        changeTo.focus();
        submitOnEnter(changeTo, changeButton);
    }

private:
    /// Moves on to the next unknown word that the user has not ignored, or finishes with the corrected text.
    void findNext()
    {
        // The loop steps over ignored words by their own positions; from_ moves only when the user
        // has dealt with a word.
        for (auto found = spelling_.nextMisspelling(text_, from_); found;
             found = spelling_.nextMisspelling(text_, found->position + found->word.size())) {
            if (ignored_.contains(found->word))
                continue;
            found_ = *found;
            const QStringList offered = spelling_.suggestions(found->word);
            std::vector<Suggestion> rows;
            for (const QString& word : offered)
                rows.push_back({word});
            suggestions.show(std::move(rows));
            // Without a suggestion the field holds the unknown word itself, ready to be edited. It
            // is set after the rows are shown because the grid's row change writes to it too.
            changeTo_ = offered.value(0, found->word);
            // For the first word the constructor has already placed the focus.
            if (started_)
                changeTo.focus();
            started_ = true;
            return;
        }
        // Said only if a word was shown; checkSpelling has its own message for a text without
        // mistakes.
        if (started_)
            waitMessage(desk(), "Spelling Check Complete");
        finish(text_);
    }

    void change()
    {
        const QString replacement = changeTo_.trimmed();
        if (replacement.isEmpty()) {
            warn("Type the word to change it to, or choose a suggestion.");
            changeTo.focus();
            return;
        }
        text_.replace(found_.position, found_.word.size(), replacement);
        // Goes on after the replacement, which is therefore not checked itself. "alot" at 10
        // replaced by "a lot" continues at 15, though the old word ended at 14.
        from_ = found_.position + replacement.size();
        findNext();
    }

    void ignore()
    {
        // Holds for the exact spelling, case included, and for as long as this form lives.
        ignored_.insert(found_.word);
        from_ = found_.position + found_.word.size();
        findNext();
    }

    void add()
    {
        // No entry in ignored_ is made, so whether the word is reported again further on rests
        // with the speller.
        spelling_.addWord(found_.word);
        from_ = found_.position + found_.word.size();
        findNext();
    }

    // Held by reference, so the speller must outlive the form, whereas the text is a copy and the
    // caller's stays as it was.
    Spelling& spelling_;
    QString text_;
    Misspelling found_;
    qsizetype from_ = 0;
    std::set<QString> ignored_;
    bool started_ = false;
    // Stands before the controls because members are built in order and the field below is bound
    // to it.
    QString changeTo_;

    Shown notFound{"Not in Dictionary", [this] { return found_.word; }, boldText, 30};
    Shown inText{"In", [this] { return contextOf(text_, found_); }, fullWidth, 50};
    TextField changeTo{"Change To", changeTo_};
    Grid<Suggestion> suggestions{"Suggestions"};
    Button changeButton{"Change", [this] { change(); }, {.key = 'C', .primary = true}};
    Button ignoreButton{"Ignore", [this] { ignore(); }, {.key = 'I', .discards = true}};
    Button addButton{"Add", [this] { add(); }, {.key = 'A', .discards = true}};
    QuitButton cancelButton{{}, "Cancel"};
};

} // namespace

std::optional<QString> checkSpelling(Desk& desk, Spelling& spelling, const QString& caption, const QString& text)
{
    // A text without mistakes comes back unchanged and no form is opened.
    if (!spelling.nextMisspelling(text)) {
        waitMessage(desk, "No Spelling Mistakes Found");
        return text;
    }
    return SpellCheck(desk, spelling, caption, text).ask();
}

} // namespace borvantis::office
