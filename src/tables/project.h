#pragma once

// The database's own tables: its title, its parameters and its days off.

#include "platform/store/table_of.h"

namespace borvantis {

/// The one row that names the database.
struct ProjectRecord {
    Text<10> projectNo; ///< the database number, not a job
    Text<80> projTitle;
    Memo address;
    PictureBytes logo;
    bool flag = false;
};
extern const TableOf<ProjectRecord> BVTPJ;
namespace tags {
extern const TagOf<ProjectRecord> BVTPJ; ///< projectNo
} // namespace tags

/// One setting of the database, keyed by designator and code. See parameters.h for the keys.
struct Parameter {
    Text<1> designator; ///< first part of the key
    Text<2> code;       ///< second part of the key
    Text<2> mappedTo;
    Text<30> descrip;       ///< short value
    bool isDefault = false; ///< column DEFAULT: the default row of its designator
    Memo comment;           ///< long value
    Memo notes;             ///< another long value
    bool flag = false;      ///< switch
};
extern const TableOf<Parameter> BVTPM;
namespace tags {
extern const TagOf<Parameter> BVTPM; ///< designator + code
} // namespace tags

/// A day off.
struct Holiday {
    Date hDate;
};
extern const TableOf<Holiday> BVTHOL;
namespace tags {
extern const TagOf<Holiday> BVTHOL; ///< hDate
} // namespace tags

} // namespace borvantis
