#pragma once

#include <QStringList>

namespace borvantis::maintenance {

/// Who is working in the database: the names of the marks in its folder "Users" that a running copy of the program
/// holds, in alphabetical order. Each mark that nobody holds any more, left by a copy that ended abnormally, is
/// removed on the way; a mark that cannot be removed for another reason is named too. Only plain files are marks:
/// links, and what they lead to, are passed over and left alone, and so is a folder "Users" that is a link.
QStringList loggedInUsers(const QString& databaseFolder);

} // namespace borvantis::maintenance
