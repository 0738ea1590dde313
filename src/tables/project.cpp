#include "tables/project.h"

namespace borvantis {

const TagOf<ProjectRecord> tags::BVTPJ = tag("BVTPJ", &ProjectRecord::projectNo);

const TableOf<ProjectRecord> BVTPJ{
    "BVTPJ",
    {
        column("PROJECTNO", &ProjectRecord::projectNo),
        column("PROJTITLE", &ProjectRecord::projTitle),
        column("ADDRESS", &ProjectRecord::address),
        column("LOGO", &ProjectRecord::logo),
        column("FLAG", &ProjectRecord::flag),
    },
    {
        tags::BVTPJ,
    },
};

const TagOf<Parameter> tags::BVTPM = tag("BVTPM", &Parameter::designator, &Parameter::code);

const TableOf<Parameter> BVTPM{
    "BVTPM",
    {
        column("DESIGNATOR", &Parameter::designator),
        column("CODE", &Parameter::code),
        column("MAPPEDTO", &Parameter::mappedTo),
        column("DESCRIP", &Parameter::descrip),
        column("DEFAULT", &Parameter::isDefault),
        column("COMMENT", &Parameter::comment),
        column("NOTES", &Parameter::notes),
        column("FLAG", &Parameter::flag),
    },
    {
        tags::BVTPM,
    },
};

const TagOf<Holiday> tags::BVTHOL = tag("BVTHOL", &Holiday::hDate);

const TableOf<Holiday> BVTHOL{
    "BVTHOL",
    {
        column("HDATE", &Holiday::hDate),
    },
    {
        tags::BVTHOL,
    },
};

} // namespace borvantis
