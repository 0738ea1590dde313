// borvantis-digest: makes the line of installation.conf that switches the master signatory password on.
// The password is read from the standard input, so that it shows in no process list and no shell history.

#include "common/passwords.h"

#include <iostream>

int main()
{
    std::cerr << "Master signatory password (up to 10 characters): ";
    std::string line;
    std::getline(std::cin, line);
    const QString password = borvantis::normalPassword(QString::fromStdString(line).trimmed());
    if (password.isEmpty()) {
        std::cerr << "\nA blank password is not allowed.\n";
        return 1;
    }
    std::cerr << "\nPut these lines in installation.conf, beside the program:\n\n";
    std::cout << "[signatory]\nmaster_digest = " << borvantis::digestPassword(password).toStdString() << '\n';
    return 0;
}
