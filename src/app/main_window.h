#pragma once

#include <QMainWindow>

namespace borvantis {

struct Context;

/// The blue window behind every form, with the Edit and About menus. Closing it ends the program.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(Context& context);
    ~MainWindow() override;

    /// Maximised, and so it fills the screen also where no window manager maximises it.
    void showFilled();

protected:
    /// Its menu bar and close box work while forms are open; a click elsewhere on it brings the form in front back.
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addEditMenu();

    Context& context_;
};

/// Shows the logo for two seconds, or until it is clicked.
void aaSplash();

void aboutBorvantis(Context& context);

} // namespace borvantis
