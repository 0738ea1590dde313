#include "tables/parameters.h"

#include "platform/store/transaction.h"
#include "tables/project.h"

namespace borvantis {

namespace {

Parameter blankRow(const ParameterKey& key)
{
    Parameter row;
    row.designator = Text<1>(key);
    row.code = Text<2>::fromBytes(key.bytes().substr(1));
    return row;
}

std::optional<Stored<Parameter>> find(const TableFolder& db, const ParameterKey& key)
{
    const Parameter wanted = blankRow(key);
    return db[BVTPM].by(tags::BVTPM).find(wanted.designator, wanted.code);
}

Parameter read(const TableFolder& db, const ParameterKey& key)
{
    const auto row = find(db, key);
    return row ? row->row() : Parameter();
}

template <class Value>
void write(TableFolder& db, const ParameterKey& key, Value Parameter::*column, const Value& value)
{
    Transaction transaction(db, BVTPM);
    auto row = find(db, key);
    if (!row)
        row = transaction.append(BVTPM, blankRow(key));
    row->row().*column = value;
    transaction.update(*row);
    transaction.commit();
}

} // namespace

Text<30> getDescByRef(const TableFolder& db, const ParameterKey& key)
{
    return read(db, key).descrip;
}

QString getNotesByRef(const TableFolder& db, const ParameterKey& key)
{
    return read(db, key).notes.str();
}

QString getCommentByRef(const TableFolder& db, const ParameterKey& key)
{
    return read(db, key).comment.str();
}

bool getFlagByRef(const TableFolder& db, const ParameterKey& key)
{
    return read(db, key).flag;
}

Text<2> getMapByRef(const TableFolder& db, const ParameterKey& key)
{
    return read(db, key).mappedTo;
}

bool hasParameter(const TableFolder& db, const ParameterKey& key)
{
    return find(db, key).has_value();
}

Text<30> setDescByRef(TableFolder& db, const ParameterKey& key, const Text<30>& value)
{
    write(db, key, &Parameter::descrip, value);
    return value;
}

void setNotesByRef(TableFolder& db, const ParameterKey& key, const QString& value)
{
    write(db, key, &Parameter::notes, Memo(value));
}

void setCommentByRef(TableFolder& db, const ParameterKey& key, const QString& value)
{
    write(db, key, &Parameter::comment, Memo(value));
}

void setFlagByRef(TableFolder& db, const ParameterKey& key, bool value)
{
    write(db, key, &Parameter::flag, value);
}

void setMappedToByRef(TableFolder& db, const ParameterKey& key, const Text<2>& value)
{
    write(db, key, &Parameter::mappedTo, value);
}

QString getAllDesc(const TableFolder& db, const Text<1>& designator)
{
    QStringList entries;
    for (const auto& row : db[BVTPM].by(tags::BVTPM).under(designator))
        entries << '[' + row.code.padded() + "]-" + row.descrip.str();
    return entries.join(", ");
}

Text<2> getDefault(const TableFolder& db, const Text<1>& designator)
{
    for (const auto& row : db[BVTPM].by(tags::BVTPM).under(designator)) {
        if (row.isDefault)
            return row.code;
    }
    return {};
}

QString quennickFolder(const TableFolder& db)
{
    return getNotesByRef(db, parameter::daysAndFolders).trimmed();
}

QString morrowdeskFolder(const TableFolder& db)
{
    return getCommentByRef(db, parameter::daysAndFolders).trimmed();
}

} // namespace borvantis
