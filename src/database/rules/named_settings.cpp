/*
 * Keeps values by name in a table of the program folder. Saving and reading share one helper,
 * which opens the folder and creates the table if it is absent, so neither depends on the other
 * having run. A save overwrites or appends within one transaction.
 */
#include "database/rules/named_settings.h"

#include "platform/store/store.h"

namespace borvantis::database {

namespace {

struct Setting {
    Text<30> setting;
    Text<30> dataVal;
};

const TagOf<Setting> BYSETTING = tag("SETTING", &Setting::setting);

const TableOf<Setting> SETTINGS{
    "SETTINGS",
    {column("SETTING", &Setting::setting), column("DATAVAL", &Setting::dataVal)},
    {BYSETTING},
};

TableFolder withSettingsTable(os::FileSystem& files, const QString& programFolder)
{
    TableFolder folder(programFolder, {.files = &files});
    if (!folder.has(SETTINGS.name()))
        folder.create(SETTINGS);
    return folder;
}

} // namespace

void saveSetting(os::FileSystem& files, const QString& programFolder, const Text<30>& name, const Text<30>& value)
{
    TableFolder folder = withSettingsTable(files, programFolder);
    Transaction transaction(folder, SETTINGS);
    if (auto row = folder[SETTINGS].by(BYSETTING).find(name)) {
        row->dataVal = value;
        transaction.update(*row);
    } else {
        transaction.append(SETTINGS, {name, value});
    }
    transaction.commit();
}

Text<30> readSetting(os::FileSystem& files, const QString& programFolder, const Text<30>& name,
                     const Text<30>& otherwise)
{
    const TableFolder folder = withSettingsTable(files, programFolder);
    const auto row = folder[SETTINGS].by(BYSETTING).find(name);
    // A stored blank is returned as it is; `otherwise` stands in just for a name with no row.
    return row ? row->dataVal : otherwise;
}

} // namespace borvantis::database
