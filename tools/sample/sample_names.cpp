/*
 * Supplies the made-up names, addresses and telephone numbers of the sample firm. Fixed word lists
 * are handed out as spans, and the functions that make text draw from them with the caller's Dice.
 * The same state of the dice and the same order of calls give the same values, so adding a word to
 * a list or a roll to a function changes data written elsewhere.
 */
#include "sample/sample_names.h"

namespace borvantis::sample {

// Returns a number from 0 to count - 1. The count must be above zero: zero would divide by zero,
// and a negative one would turn into a huge unsigned number.
int Dice::below(int count)
{
    // splitmix64: small, fast, and the same everywhere.
    state_ += 0x9E3779B97F4A7C15ULL;
    // Only the copy is scrambled. The state itself just moves on by a fixed step per call,
    // wrapping round at 64 bits, which is well defined for unsigned numbers.
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    z ^= z >> 31U;
    return static_cast<int>(z % static_cast<std::uint64_t>(count));
}

namespace {

// A woman's name added here must also go into Builder::isWomansName, which decides the title.
constexpr const char* forenameList[] = {
    "James",  "Sarah",   "David",  "Emma",  "Michael", "Claire", "Robert",  "Helen",  "Paul",   "Joanne",
    "Mark",   "Rachel",  "Andrew", "Lisa",  "Stephen", "Karen",  "Richard", "Nicola", "Peter",  "Louise",
    "Gareth", "Siobhan", "Ian",    "Fiona", "Neil",    "Amanda", "Simon",   "Julie",  "Darren", "Kirsty",
    "Owen",   "Bethan",  "Callum", "Megan", "Rhys",    "Sophie", "Tom",     "Hannah", "Liam",   "Gemma"};
// O'Connor brings an apostrophe into the data on purpose of no rule here; code that builds ids or
// mail addresses from surnames has to remove it.
constexpr const char* surnameList[] = {
    "Hughes",  "Patel",      "Thompson", "Evans",     "O'Connor", "Walker", "Robinson",  "Wright",
    "Harris",  "Clarke",     "Lewis",    "Morgan",    "Jenkins",  "Turner", "Pritchard", "Ashworth",
    "Bennett", "Cartwright", "Dawson",   "Fletcher",  "Gill",     "Hale",   "Ingram",    "Kaur",
    "Lamb",    "Mason",      "Naylor",   "Osborne",   "Pearce",   "Quinn",  "Rees",      "Shaw",
    "Tennant", "Underwood",  "Vaughan",  "Whitfield", "Yates",    "Begum",  "Murray",    "Fraser"};
constexpr const char* streetList[] = {"Mill Lane",         "Station Road",    "Quay Street",   "Victoria Road",
                                      "Church Street",     "Commercial Road", "Canal Side",    "Park Road",
                                      "Bridge Street",     "High Street",     "Riverside Way", "Foundry Lane",
                                      "Brunel Way",        "Kiln Road",       "Wharf Road",    "Albert Terrace",
                                      "Coronation Avenue", "Enterprise Park", "Tannery Close", "Granary Row"};
// Town, postcode area and dialling code belong together, so that an address and a telephone number
// made from one Place agree.
constexpr Place placeList[] = {{"Bristol", "BS", "0117"},
                               {"Bath", "BA", "01225"},
                               {"Swindon", "SN", "01793"},
                               {"Gloucester", "GL", "01452"},
                               {"Cardiff", "CF", "029"},
                               {"Newport", "NP", "01633"},
                               {"Taunton", "TA", "01823"},
                               {"Exeter", "EX", "01392"},
                               {"Cheltenham", "GL", "01242"},
                               {"Chippenham", "SN", "01249"},
                               {"Weston-super-Mare", "BS", "01934"},
                               {"Frome", "BA", "01373"}};
// The order counts: Builder::clientCode takes the word at a client's place as its code. There must
// be at least as many words as clients, and those used must differ in their first eight letters.
constexpr const char* firmWordList[] = {"Severn",    "Avon",        "Mendip",    "Cotswold", "Westway",  "Kingsmead",
                                        "Redcliffe", "Brunel",      "Clifton",   "Quantock", "Wessex",   "Marlow",
                                        "Blackdown", "Harbourside", "Ashton",    "Longwell", "Stoke",    "Penarth",
                                        "Brecon",    "Wye",         "Chalford",  "Radstock", "Keynsham", "Portway",
                                        "Downend",   "Yate",        "Thornbury", "Malvern",  "Dursley",  "Hanham"};
constexpr const char* clientList[] = {
    "Harbour Estates Ltd",          "Northfield Council",         "Severn Vale Housing Trust",
    "Avon & Somerset Health Trust", "Kingsmead Retail Parks plc", "University of the West",
    "Brunel Logistics Ltd",         "St Mary's Academy Trust",    "Westway Homes Ltd",
    "Cotswold Leisure Group",       "Redcliffe Developments Ltd", "Mendip District Council",
    "Clifton Diocesan Trust",       "Portway Business Park Ltd",  "Wessex Water Services"};
constexpr const char* jobKindList[] = {"Warehouse Refit",     "School Roof Renewal",      "New Health Centre",
                                       "Library Extension",   "Care Home Refurbishment",  "Office Fit-Out",
                                       "Sports Hall",         "Student Accommodation",    "Retail Unit Shell",
                                       "Community Centre",    "Primary School Extension", "Depot Resurfacing",
                                       "Flats Refurbishment", "Surgery Alterations",      "Leisure Pool",
                                       "Distribution Centre", "Church Restoration",       "Business Units",
                                       "Fire Station Refit",  "Laboratory Fit-Out"};
constexpr const char* insurerList[] = {"Zurich", "Aviva", "AXA", "Allianz", "RSA", "Hiscox", "QBE", "NFU Mutual"};

// The length is taken from the array's type, so a list can grow without a count to keep in step.
// The spans stay valid throughout the run because the lists are static; a local array must not be
// passed here to be returned.
template <class T, std::size_t N>
std::span<const T> all(const T (&list)[N])
{
    return std::span<const T>(list, N);
}

} // namespace

std::span<const char* const> forenames()
{
    return all(forenameList);
}
std::span<const char* const> surnames()
{
    return all(surnameList);
}
std::span<const char* const> streets()
{
    return all(streetList);
}
std::span<const Place> places()
{
    return all(placeList);
}
std::span<const char* const> firmWords()
{
    return all(firmWordList);
}
std::span<const char* const> clientNames()
{
    return all(clientList);
}
std::span<const char* const> jobKinds()
{
    return all(jobKindList);
}
std::span<const char* const> insurers()
{
    return all(insurerList);
}

QString personName(Dice& dice)
{
    return QString(dice.pick(forenames())) + ' ' + dice.pick(surnames());
}

QString address(Dice& dice, const Place& place)
{
    // Has the shape of a postcode, such as BS7 4KQ: the area of the place, a district, a digit and
    // two letters. below(26) gives 0 to 25, hence A to Z. It is drawn at random and need not
    // exist.
    const QString postcode = QString("%1%2 %3%4%5")
                                 .arg(place.postcodeArea)
                                 .arg(dice.between(1, 20))
                                 .arg(dice.between(1, 9))
                                 .arg(QChar('A' + dice.below(26)))
                                 .arg(QChar('A' + dice.below(26)));
    // The three texts go in with a single arg call, so a percent sign in one of them would not be
    // taken for a place marker.
    return QString("%1 %2\r\n%3\r\n%4").arg(dice.between(1, 180)).arg(dice.pick(streets()), place.town, postcode);
}

// Lengthens a text with company-like words to come as near to the width as they allow, never past
// it. A text that is already too long comes back unchanged.
QString filledTo(const QString& text, int width)
{
    static const char* const words[] = {"AND",   "GENERAL",  "BUILDING", "CONTRACTORS", "(SOUTH", "WEST)",
                                        "GROUP", "HOLDINGS", "UK",       "LIMITED",     "CO",     "&",
                                        "SONS",  "OF",       "BRISTOL",  "A",           "B",      "C"};
    QString filled = text;
    for (const char* word : words) {
        // The 1 is for the space. A word that doesn't fit is skipped and shorter ones are still
        // tried: SEVERN at width 20 takes AND (10) and GENERAL (18), passes over the rest up to
        // "&", and ends at exactly 20.
        if (filled.size() + 1 + qsizetype(qstrlen(word)) <= width)
            filled += ' ' + QString(word);
    }
    return filled;
}

QString telephone(Dice& dice, const Place& place)
{
    // The dialling code comes from the place, so its length varies; three and four random digits
    // follow.
    return QString("%1 %2 %3").arg(place.dialling).arg(dice.between(200, 999)).arg(dice.between(1000, 9999));
}

QString mobile(Dice& dice)
{
    // Always eleven digits in the usual grouping of five and six, the first two being 07.
    return QString("07%1 %2").arg(dice.between(700, 999)).arg(dice.between(100000, 999999));
}

} // namespace borvantis::sample
