#include "tables/dormant.h"

namespace borvantis {

const TagOf<RegisteredProject> tags::BVTPROJ1 = tag("BVTPROJ1", &RegisteredProject::code);

const TableOf<RegisteredProject> BVTPROJ{
    "BVTPROJ",
    {
        column("CODE", &RegisteredProject::code),
        column("CLIENT", &RegisteredProject::client),
        column("CONTACT", &RegisteredProject::contact),
        column("TELNO", &RegisteredProject::telNo),
        column("DESCRIP", &RegisteredProject::descrip),
        column("LOCATION", &RegisteredProject::location),
        column("STARTDATE", &RegisteredProject::startDate),
        column("DURATION", &RegisteredProject::duration),
        column("JOBVALUE", &RegisteredProject::jobValue),
        column("ENDDATE", &RegisteredProject::endDate),
        column("DUEDATE", &RegisteredProject::dueDate),
        column("COMMENTS", &RegisteredProject::comments),
        column("FLAG", &RegisteredProject::flag),
    },
    {
        tags::BVTPROJ1,
    },
};

const TagOf<VariationInitiator> tags::BVTINIT1 =
    tag("BVTINIT1", &VariationInitiator::contract, &VariationInitiator::iType, &VariationInitiator::initNo);
const TagOf<VariationInitiator> tags::BVTINIT2 =
    tag("BVTINIT2", &VariationInitiator::iType, &VariationInitiator::initNo);
const TagOf<VariationInitiator> tags::BVTINIT3 =
    tag("BVTINIT3", &VariationInitiator::cause, &VariationInitiator::serialNo);

const TableOf<VariationInitiator> BVTINIT{
    "BVTINIT",
    {
        column("CONTRACT", &VariationInitiator::contract),
        column("SERIALNO", &VariationInitiator::serialNo),
        column("INITNO", &VariationInitiator::initNo),
        column("ITYPE", &VariationInitiator::iType),
        column("CAUSE", &VariationInitiator::cause),
        column("ISTATUS", &VariationInitiator::iStatus),
        column("DESCRIP", &VariationInitiator::descrip),
        column("ORIGINATOR", &VariationInitiator::originator),
        column("INITIATED", &VariationInitiator::initiated),
        column("REPTCOST", &VariationInitiator::reptCost),
        column("CLNTDATE", &VariationInitiator::clntDate),
        column("CLNTVALUE", &VariationInitiator::clntValue),
        column("REPTVALUE", &VariationInitiator::reptValue),
        column("AGREEDATE", &VariationInitiator::agreeDate),
        column("COMMENTS", &VariationInitiator::comments),
        column("FLAG", &VariationInitiator::flag),
    },
    {
        tags::BVTINIT1,
        tags::BVTINIT2,
        tags::BVTINIT3,
    },
};

const TagOf<Attachment> tags::BVTATTS1 = tag("BVTATTS1", &Attachment::attType, &Attachment::refNo, &Attachment::attNo);

const TableOf<Attachment> BVTATTS{
    "BVTATTS",
    {
        column("ATTTYPE", &Attachment::attType),
        column("REFNO", &Attachment::refNo),
        column("ATTNO", &Attachment::attNo),
        column("ORIGNAME", &Attachment::origName),
        column("COMMENTS", &Attachment::comments),
        column("ATTEXT", &Attachment::attExt),
        column("FLAG", &Attachment::flag),
    },
    {
        tags::BVTATTS1,
    },
};

} // namespace borvantis
