/*
 * Shows the modal boxes of the program: questions, short notices, a progress card and file
 * dialogs. Questions, timed notices and file dialogs run through runDialog() and hand back their
 * result when it returns. Progress instead shows its card and returns to the caller, whose calls
 * to step() and setText() keep it painted. Both kinds of card are a Notice, and busyProperty tells
 * the one that input may dismiss from the one that must stay. frontWindow() picks the parent for
 * them all.
 */
#include "platform/forms/messages.h"

#include "platform/forms/form.h"
#include "platform/forms/form_window.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_builder.h"
#include "platform/forms/metrics.h"
#include "platform/forms/theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace borvantis {
namespace {

constexpr int widestText = 560;

// The order is that of the buttons, and it carries meaning: showMessage() presets the first unless
// told otherwise and returns the last when no button is clicked.
std::vector<Answer> offered(Answers answers)
{
    switch (answers) {
    case Answers::okCancel: return {Answer::ok, Answer::cancel};
    case Answers::yesNo: return {Answer::yes, Answer::no};
    case Answers::yesNoCancel: return {Answer::yes, Answer::no, Answer::cancel};
    case Answers::retryCancel: return {Answer::retry, Answer::cancel};
    default: return {Answer::ok};
    }
}

QString captionOf(Answer answer)
{
    // Indexed by the value of Answer, so the two orders must match: retry is 4 and gives "&Retry".
    // The letter after & becomes the shortcut that MessageBox looks for.
    constexpr std::array captions{"OK", "&Yes", "&No", "Cancel", "&Retry"};
    return captions.at(static_cast<std::size_t>(answer));
}

QLabel* pictureOf(MessageIcon kind)
{
    // Indexed by the value of MessageIcon, as is the list below: exclamation is 2 and gives
    // "warning".
    constexpr std::array names{"", "information", "warning", "question", "stop"};
    // What a screen reader says of the picture, which tells a warning from a mere notice.
    constexpr std::array spoken{"", "Information", "Warning", "Question", "Stop"};
    const auto at = static_cast<std::size_t>(kind);
    auto* picture = new QLabel;
    picture->setObjectName("icon");
    picture->setAccessibleName(spoken.at(at));
    picture->setPixmap(icon(names.at(at)).pixmap(36, 36));
    return picture;
}

/// As wide as its longest line, up to a width that reads well.
QLabel* wrappedText(const QString& text)
{
    QLabel* label = makeText(text);
    label->setObjectName("text");
    // Measured before wrapping is turned on, so the hint is that of the longest line. A hint of
    // 300 gives 304, one of 50 gives 200, and one of 900 gives 560 and wraps.
    const int width = std::clamp(label->sizeHint().width() + 4, 200, widestText);
    label->setWordWrap(true);
    label->setFixedSize(width, std::max(label->heightForWidth(width), 36));
    return label;
}

QVBoxLayout* paddedColumn(QDialog& dialog)
{
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(20, metrics::wideGap, 20, metrics::wideGap);
    column->setSpacing(metrics::wideGap);
    // The dialog follows the size of its contents, so it grows when Progress adds a bar or a
    // taller text.
    column->setSizeConstraint(QLayout::SetFixedSize);
    return column;
}

/// A frameless card in the middle of the window in front.
class Notice : public QDialog {
public:
    Notice(Desk& desk, const QString& name, const QString& message)
        : QDialog(frontWindow(desk), Qt::Dialog | Qt::FramelessWindowHint), text(wrappedText(message))
    {
        setObjectName(name);
        // Progress opens its card with show(), which by itself would leave the other windows open
        // to input.
        setModal(true);
        text->setAlignment(Qt::AlignCenter);
        paddedColumn(*this)->addWidget(text);
    }

    QLabel* text;

protected:
    // The key is not passed on to QDialog, whose Esc would close a busy card.
    void keyPressEvent(QKeyEvent*) override { dismiss(); }
    void mousePressEvent(QMouseEvent*) override { dismiss(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(paper::accent);
        painter.setBrush(paper::entry);
        // The pen draws one pixel beyond the rectangle at the right and bottom, so a full-size one
        // would lose those two edges.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    void dismiss()
    {
        if (!property(busyProperty).toBool())
            accept();
    }
};

/// A question's box. Its answers carry their letter underlined, and a user answers it with that letter alone, as on
/// any question box: "Quit System?" then Y. Alt with the letter works too, and Enter takes the preset.
class MessageBox : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Shift is let through so that Y and Shift+Y both answer; Ctrl and Alt combinations go to
        // the base class. A shortcut is stored as Alt with the letter, and key() gives the letter
        // alone.
        if ((event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier)
            for (QPushButton* button : findChildren<QPushButton*>())
                if (!button->shortcut().isEmpty() && button->shortcut()[0].key() == event->key()) {
                    button->click();
                    return;
                }
        QDialog::keyPressEvent(event);
    }
};

std::optional<QString> choosePath(Desk& desk, const FileChoice& choice, QFileDialog::FileMode mode)
{
    QFileDialog dialog(frontWindow(desk), choice.title, choice.start, choice.filter);
    dialog.setFileMode(mode);
    dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!choice.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, choice.acceptLabel);
    if (runDialog(desk, dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

QWidget* frontWindow(const Desk& desk)
{
    // A box opened from a running dialog gets that dialog as its parent and so stays above it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return desk.openForms.empty() ? desk.mainWindow : desk.openForms.back()->window();
}

Answer showMessage(Desk& desk, const Message& message)
{
    // These flags leave a title bar without a close button.
    MessageBox dialog(frontWindow(desk), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName("Message");
    dialog.setWindowTitle(message.title.isEmpty() ? "Borvantis" : message.title);
    QVBoxLayout* column = paddedColumn(dialog);

    auto* body = new QHBoxLayout;
    if (message.icon != MessageIcon::none)
        body->addWidget(pictureOf(message.icon), 0, Qt::AlignTop);
    QLabel* text = wrappedText(message.text);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Must follow the line above, since making the text selectable also lets it take the focus on
    // a click, away from the buttons.
    text->setFocusPolicy(Qt::NoFocus);
    body->addWidget(text);
    column->addLayout(body);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(metrics::gap);
    buttons->addStretch();
    column->addLayout(buttons);
    const std::vector<Answer> answers = offered(message.answers);
    // Stands when the dialog closes without a click, as with Esc: no for yesNo, cancel for
    // okCancel.
    Answer given = answers.back();
    for (const Answer answer : answers) {
        auto* button = new QPushButton(captionOf(answer));
        buttons->addWidget(button);
        // The loop's answer is captured by value because it changes with each button, while given
        // and dialog outlive the clicks.
        QObject::connect(button, &QPushButton::clicked, [&, answer] {
            given = answer;
            dialog.accept();
        });
        if (answer == message.preset.value_or(answers.front())) {
            button->setProperty(primaryProperty, true);
            button->setDefault(true);
            button->setFocus();
        }
    }
    runDialog(desk, dialog);
    return given;
}

void warn(Desk& desk, const QString& text, const QString& title)
{
    showMessage(desk, {text, title});
}

void inform(Desk& desk, const QString& text, const QString& title)
{
    showMessage(desk, {text, title, MessageIcon::information});
}

bool confirm(Desk& desk, const QString& text, const QString& title, MessageIcon icon, Answer preset)
{
    // Esc yields no, the last of the two answers, and so counts as false.
    return showMessage(desk, {text, title, icon, Answers::yesNo, preset}) == Answer::yes;
}

void waitMessage(Desk& desk, const QString& text, std::chrono::milliseconds time)
{
    Notice notice(desk, "Notice", text);
    // The notice is the timer's context, so a timer still pending when a key has closed the notice
    // is dropped with it.
    if (time.count() > 0)
        QTimer::singleShot(time, &notice, &QDialog::accept);
    runDialog(desk, notice);
}

struct Progress::Parts {
    Parts(Desk& desk, const QString& text, qint64 total) : desk(desk), notice(desk, "Progress", text), total(total) {}

    void paint()
    {
        // The bar exists just when total is above zero, so the division holds. With a maximum of
        // 100, 50 of 200 gives 25, and a count past the total stays at 100.
        if (bar)
            bar->setValue(static_cast<int>(std::min(done, total) * bar->maximum() / total));
        // Paints and timers run here, but keys and clicks wait, so the user cannot start other
        // work in the middle of the caller's.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sincePainted.start();
    }

    Desk& desk;
    Notice notice;
    QProgressBar* bar = nullptr;
    qint64 total;
    qint64 done = 0;
    QElapsedTimer sincePainted;
};

Progress::Progress(Desk& desk, const QString& text, qint64 total) : parts_(std::make_unique<Parts>(desk, text, total))
{
    if (total > 0) {
        parts_->bar = new QProgressBar;
        parts_->bar->setTextVisible(false);
        parts_->bar->setFixedHeight(8);
        parts_->notice.layout()->addWidget(parts_->bar);
    }
    parts_->notice.setProperty(busyProperty, true);
    parts_->notice.text->setFixedWidth(std::max(parts_->notice.text->width(), 360));
    parts_->notice.show();
    parts_->paint();
}

Progress::~Progress()
{
    // Hidden first, or frontWindow() would find this card as the active modal widget and activate
    // it.
    parts_->notice.hide();
    if (QWidget* behind = frontWindow(parts_->desk))
        behind->activateWindow();
}

void Progress::setText(const QString& text)
{
    QLabel& label = *parts_->notice.text;
    label.setText(text);
    // The height grows but does not shrink, so the card does not jump when a short text follows a
    // long one.
    label.setFixedHeight(std::max(label.height(), label.heightForWidth(label.width())));
    parts_->paint();
}

void Progress::step(qint64 count)
{
    parts_->done += count;
    // Painting for each row would slow the work down. Steps within 50 ms of the last paint are
    // counted and show up at the next one.
    if (parts_->sincePainted.hasExpired(50))
        parts_->paint();
}

std::optional<QString> chooseFile(Desk& desk, const FileChoice& choice)
{
    return choosePath(desk, choice, QFileDialog::ExistingFile);
}

std::optional<QString> chooseFolder(Desk& desk, const FileChoice& choice)
{
    return choosePath(desk, choice, QFileDialog::Directory);
}

} // namespace borvantis
