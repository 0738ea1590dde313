/*
 * Holds the main window behind the forms, the splash and the About form. The window's menus act on
 * whichever form is in front, and activating the window hands the front back to that form. The
 * window enters itself in the context while it lives, so that other code can set its caption.
 */
#include "app/main_window.h"

#include "common/context.h"
#include "platform/forms/icons.h"
#include "platform/forms/kit.h"
#include "platform/os/desktop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QScreen>

namespace borvantis {
namespace {

/// Edit commands reach the field as its own keys, so that it vets what is pasted as it does what is typed.
void pressInField(const Desk& desk, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Without a focused field the command does nothing. sendEvent delivers before it returns, so
    // the event may live on the stack.
    if (QWidget* field = frontWindow(desk)->focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(field, &press);
    }
}

void clearSelection(const Desk& desk)
{
    QWidget* field = frontWindow(desk)->focusWidget();
    // With no selection, the Delete key would remove the character after the cursor, so it is sent
    // only when something is selected.
    if (field && !field->inputMethodQuery(Qt::ImCurrentSelection).toString().isEmpty())
        pressInField(desk, Qt::Key_Delete, Qt::NoModifier);
}

// Runs an event loop of its own, so that run() returns only when the time is up or the user has
// clicked or closed it.
class Splash : public QWidget {
public:
    Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
    {
        setObjectName("AaSplash");
        // Nothing else may be used while the program starts behind it.
        setWindowModality(Qt::ApplicationModal);
        // Sizes follow the font's line height: at 16 pixels the logo is 128 wide and the margins
        // are 96 and 48.
        const int line = fontMetrics().height();
        setStyleSheet("background: white; color: " + paper::accent.name());
        auto* logo = new QLabel;
        logo->setPixmap(icon("borvantis").pixmap(8 * line));
        auto* name = new QLabel(systemName);
        name->setStyleSheet("font: italic bold 36pt");
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(6 * line, 3 * line, 6 * line, 3 * line);
        column->addWidget(logo, 0, Qt::AlignCenter);
        column->addWidget(name, 0, Qt::AlignCenter);
    }

    void run()
    {
        // The size has to be final before the window is centred by it. On a free area of 1920 by
        // 1040, a splash of 400 by 300 goes to 760, 370.
        adjustSize();
        move(screen()->availableGeometry().center() - rect().center());
        show();
        // The loop is also the timer's context object. After an early click the splash is
        // destroyed, and Qt then drops the pending call, so it never reaches a loop that is gone.
        QTimer::singleShot(std::chrono::seconds(2), &waiting_, &QEventLoop::quit);
        waiting_.exec();
    }

protected:
    void mousePressEvent(QMouseEvent* /*event*/) override { waiting_.quit(); }
    void closeEvent(QCloseEvent* /*event*/) override { waiting_.quit(); }

private:
    QEventLoop waiting_;
};

// Shows whom to call, taken from the installation's support details. The web address is a button
// dressed as a link, and is hidden where none is given.
class AboutBorvantis : public Form {
public:
    explicit AboutBorvantis(Context& context) : Form(context, "AboutBorvantis", "About " + systemName)
    {
        const Installation::Support& support = context.installation.support;
        web.setCaption(support.web);
        web.setInk(ink::blue).setVisible(!support.web.isEmpty());
        web.focusWidget()->setStyleSheet("border: none; background: none; padding: 0; text-align: left;"
                                         "text-decoration: underline; color: " +
                                         ink::blue.name());
        openWeb = [&context, address = support.web] {
            context.desktop.open(address.contains("://") ? address : "https://" + address);
        };
        layOut(Column{
            Row{logo, Item{systemName, headingText}},
            Matrix{{},
                   {Row{"Contact:", Item{support.contact, blueText}},
                    Row{"Telephone:", Item{support.telephone, blueText}},
                    Row{"Mobile:", Item{support.mobile, blueText}}, Row{"E-Mail:", Item{support.email, blueText}},
                    Row{"Web:", web}}},
            Item{systemName + ' ' + versionText() + ": subcontracts, orders and tenders", boldText},
            Item{"Copyright the makers of " + systemName + ".\nAll rights reserved.", mutedText},
            Buttons{closeButton},
        });
        // The focus starts on Close and not on the link, so that a key pressed at once does not
        // open the browser.
        closeButton.focus();
    }

private:
    Handler openWeb;
    Picture logo{"Logo", "borvantis", 3};
    Button web{"Web", [this] { openWeb(); }};
    CloseButton closeButton;
};

} // namespace

MainWindow::MainWindow(Context& context) : context_(context)
{
    setWindowTitle(systemName);
    setWindowIcon(icon("borvantis"));
    setCentralWidget(new QWidget);
    centralWidget()->setStyleSheet("background: rgb(0, 0, 255)");
    addEditMenu();
    menuBar()->addAction("&About", [&context] { aboutBorvantis(context); });
    context.mainWindow = this;
}

MainWindow::~MainWindow()
{
    // MenuMain tests this pointer before it sets the caption.
    context_.mainWindow = nullptr;
}

void MainWindow::showFilled()
{
    setGeometry(screen()->availableGeometry());
    showMaximized();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Acts only when the window has just become active while a form is open; losing activation is
    // also an ActivationChange.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || context_.openForms.empty())
        return;
    // Put off until the click that activated the window has been dealt with. By then a menu may
    // have dropped down, which raising the form would disturb, or the last form may have closed,
    // so the conditions are tested again.
    QTimer::singleShot(0, this, [this] {
        if (!isActiveWindow() || QApplication::activePopupWidget() || context_.openForms.empty())
            return;
        QWidget* front = frontWindow(context_);
        front->raise();
        front->activateWindow();
    });
}

void MainWindow::closeEvent(QCloseEvent* /*event*/)
{
    // The event stays accepted, so the window closes along with the forms.
    closeAllForms(context_);
}

void MainWindow::addEditMenu()
{
    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->menuAction()->setStatusTip("Edits text or current selection");
    // Text after the tab is only shown as the shortcut and does not register one, so a typed
    // Ctrl+X goes to the field directly. The letter comes from the key itself, because Qt's codes
    // for A to Z are those of the capitals.
    const auto add = [&](const QString& caption, Qt::Key key, const char* tip) {
        edit->addAction(caption + "\tCtrl+" + QChar(key),
                        [this, key] { pressInField(context_, key, Qt::ControlModifier); })
            ->setStatusTip(tip);
    };
    add("Cu&t", Qt::Key_X, "Removes the selection and places it onto the Clipboard");
    add("&Copy", Qt::Key_C, "Copies the selection onto the Clipboard");
    add("&Paste", Qt::Key_V, "Pastes the contents of the Clipboard");
    // Has no entry through `add`, as it sends Delete without Ctrl and depends on a selection.
    edit->addAction("Cle&ar", [this] { clearSelection(context_); })
        ->setStatusTip("Removes the selection and does not place it onto the Clipboard");
    edit->addSeparator();
    add("Se&lect All", Qt::Key_A, "Selects all text or items in the current window");
}

void aaSplash()
{
    Splash().run();
}

void aboutBorvantis(Context& context)
{
    AboutBorvantis(context).run();
}

} // namespace borvantis
