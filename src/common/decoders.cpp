/*
 * Turns stored codes and copy numbers into the words shown for them. Status codes go through one
 * search of code and meaning pairs, while copy numbers pick from a list by position. Neither way
 * fails on a value it does not know.
 */
#include "common/decoders.h"

#include <QStringList>

namespace borvantis {
namespace {

QString decode(const QString& code, std::initializer_list<std::pair<const char*, const char*>> meanings)
{
    for (const auto& [known, meaning] : meanings) {
        if (code == known)
            return meaning;
    }
    return {};
}

} // namespace

// Copy 1 is index 0. value() gives the empty text for an index outside the list, so 0 and 4 need
// no test.
QString decodeCopyNo(int copyNo)
{
    return QStringList{"Supplier Copy", "Surveyor Copy", "File Copy"}.value(copyNo - 1);
}

QString decodeMatlCopyNo(int copyNo)
{
    return QStringList{"Supplier Copy", "Site / File Copy", "Accounts Copy"}.value(copyNo - 1);
}

QString decodeDespatchCopyNo(int copyNo)
{
    return QStringList{"Site Copy", "Signed Copy", "File Copy"}.value(copyNo - 1);
}

QString decodeQaStatus(const Text<3>& status)
{
    return decode(status.str(), {{"OT", "On Trial"},
                                 {"ON", "Sole Supplier"},
                                 {"CA", "ISO Approved"},
                                 {"CS", "Customer Specific"},
                                 {"NR", "Not Required"},
                                 {"PP", "Past Performance"}});
}

QString decodeTenqStatus(const Text<1>& status)
{
    return decode(status.str(),
                  {{"P", "Pending Issue"}, {"I", "Issued"}, {"E", "Evaluating"}, {"L", "Let"}, {"C", "Cancelled"}});
}

} // namespace borvantis
