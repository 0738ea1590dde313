#pragma once

// Texts are always shown as plain text; lines end in "\n" or CR LF.

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QWidget;

namespace borvantis {

struct Desk;

enum class MessageIcon { none, information, exclamation, question, stop };
enum class Answer { ok, yes, no, cancel, retry };
enum class Answers { ok, okCancel, yesNo, yesNoCancel, retryCancel };

struct Message {
    QString text;
    /// The program's name when empty.
    QString title;
    MessageIcon icon = MessageIcon::exclamation;
    Answers answers = Answers::ok;
    /// The button that Enter presses: the first when not given. Esc presses the last.
    std::optional<Answer> preset;
};

Answer showMessage(Desk& desk, const Message& message);

/// With the exclamation icon.
void warn(Desk& desk, const QString& text, const QString& title = "Problem");
/// With the information icon.
void inform(Desk& desk, const QString& text, const QString& title = {});
/// A Yes/No question; true for Yes.
bool confirm(Desk& desk, const QString& text, const QString& title = {}, MessageIcon icon = MessageIcon::question,
             Answer preset = Answer::yes);

/// A short notice that goes by itself after the time, or at a key or a click. With no time it waits for those.
void waitMessage(Desk& desk, const QString& text, std::chrono::milliseconds time = std::chrono::seconds(2));

/// A notice that stays up, and keeps the windows painted, for as long as it lives. It takes no input.
class Progress {
public:
    /// With a total, it shows a bar.
    Progress(Desk& desk, const QString& text, qint64 total = 0);
    ~Progress();

    void setText(const QString& text);
    /// Cheap enough to call for every row.
    void step(qint64 count = 1);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

struct FileChoice {
    QString title;
    /// The folder or file to begin at.
    QString start;
    /// "Documents (*.doc);;All files (*)".
    QString filter;
    /// The caption of the button that takes the choice; the dialog's own when empty.
    QString acceptLabel;
};

/// Each gives nothing when the user cancels.
std::optional<QString> chooseFile(Desk& desk, const FileChoice& choice);
std::optional<QString> chooseFolder(Desk& desk, const FileChoice& choice);

/// The parent for a window that is no Form: the form in front, else the main window, else null.
QWidget* frontWindow(const Desk& desk);

} // namespace borvantis
