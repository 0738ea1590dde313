/*
 * Describes the storage of contract variations and of three short code lists, for variation types,
 * initiator types and causes. Each list is ordered by its code alone, while the variations have
 * four tags for reading them by contract, serial number, initiator or cause. All four tables
 * belong to the first structure version, and only the two date columns added at 1.02 carry a mark.
 */
#include "tables/variations.h"

namespace borvantis {

const TagOf<VariationType> tags::BVTVTYP1 = tag("BVTVTYP1", &VariationType::code);

// PREFIX is stored here and again in each BVTVARI row, so a change in one table does not by itself
// reach the other.
const TableOf<VariationType> BVTVTYP{
    "BVTVTYP",
    {
        column("CODE", &VariationType::code),
        column("DESCRIP", &VariationType::descrip),
        column("PREFIX", &VariationType::prefix),
        column("AGREED", &VariationType::agreed),
        column("COMMENTS", &VariationType::comments),
        column("FLAG", &VariationType::flag),
    },
    {
        tags::BVTVTYP1,
    },
};

const TagOf<InitiatorType> tags::BVTITYP1 = tag("BVTITYP1", &InitiatorType::code);

const TableOf<InitiatorType> BVTITYP{
    "BVTITYP",
    {
        column("CODE", &InitiatorType::code),
        column("DESCRIP", &InitiatorType::descrip),
        column("AGREED", &InitiatorType::agreed),
        column("COMMENTS", &InitiatorType::comments),
        column("FLAG", &InitiatorType::flag),
    },
    {
        tags::BVTITYP1,
    },
};

const TagOf<VariationCause> tags::BVTCAUS1 = tag("BVTCAUS1", &VariationCause::code);

const TableOf<VariationCause> BVTCAUS{
    "BVTCAUS",
    {
        column("CODE", &VariationCause::code),
        column("DESCRIP", &VariationCause::descrip),
        column("CLIENT", &VariationCause::client),
        column("COMMENTS", &VariationCause::comments),
        column("FLAG", &VariationCause::flag),
    },
    {
        tags::BVTCAUS1,
    },
};

// Within a contract the variations are grouped by vType and then ordered by identNo. The prefix is
// a column but no part of the key, so a search here has to supply vType instead.
const TagOf<Variation> tags::BVTVARI1 = tag("BVTVARI1", &Variation::contract, &Variation::vType, &Variation::identNo);
// The one tag that starts with the serial number, so it finds a variation when nothing else about
// it is known.
const TagOf<Variation> tags::BVTVARI2 = tag("BVTVARI2", &Variation::serialNo);
// iType comes before initiator, so both are needed to reach the variations of one initiator;
// serialNo then orders them.
const TagOf<Variation> tags::BVTVARI3 = tag("BVTVARI3", &Variation::iType, &Variation::initiator, &Variation::serialNo);
const TagOf<Variation> tags::BVTVARI4 = tag("BVTVARI4", &Variation::cause, &Variation::serialNo);

// STARTDT and ENDDT are absent from structures before 1.02. None of the tags uses them, so the
// tags need no version marks.
const TableOf<Variation> BVTVARI{
    "BVTVARI",
    {
        column("CONTRACT", &Variation::contract),
        column("PREFIX", &Variation::prefix),
        column("IDENTNO", &Variation::identNo),
        column("SERIALNO", &Variation::serialNo),
        column("VTYPE", &Variation::vType),
        column("INITIATOR", &Variation::initiator),
        column("ITYPE", &Variation::iType),
        column("CAUSE", &Variation::cause),
        column("VSTATUS", &Variation::vStatus),
        column("DESCRIP", &Variation::descrip),
        column("ORIGINATOR", &Variation::originator),
        column("INITIATED", &Variation::initiated),
        column("ORIGCOST", &Variation::origCost),
        column("REPTDATE", &Variation::reptDate),
        column("REPTCOST", &Variation::reptCost),
        column("SUPPDATE", &Variation::suppDate),
        column("SUPPCOST", &Variation::suppCost),
        column("AGREEDATE", &Variation::agreeDate),
        column("APPROVEDBY", &Variation::approvedBy),
        column("APPROVEDDT", &Variation::approvedDt),
        column("APPROV2DBY", &Variation::approv2dBy),
        column("APPROV2DDT", &Variation::approv2dDt),
        column("PRINTED", &Variation::printed),
        column("WORKSCOPE", &Variation::workscope),
        column("COMMENTS", &Variation::comments),
        column("FLAG", &Variation::flag),
        column("STARTDT", &Variation::startDt).since("1.02"),
        column("ENDDT", &Variation::endDt).since("1.02"),
    },
    {
        tags::BVTVARI1,
        tags::BVTVARI2,
        tags::BVTVARI3,
        tags::BVTVARI4,
    },
};

} // namespace borvantis
