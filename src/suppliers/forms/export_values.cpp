/*
 * Takes a year, a party and a tick for months, has the matching contract values summed, writes
 * them to a sheet in the temporary folder and opens it. The caller's ValuesExport supplies both
 * halves of the work: sums() turns the filter into rows, and sheet() turns the rows into the
 * sheet. The fields write into members that are read only when the button is pressed.
 */
#include "suppliers/forms/export_values.h"

#include "common/context.h"
#include "common/forms/documents.h"
#include "platform/forms/kit.h"

namespace borvantis::suppliers {
namespace {

class ExportValues : public Form {
public:
    ExportValues(Context& context, const ValuesExport& use)
        : Form(context, "Export" + use.subject + "Values", "Export " + use.subject + " Values to Excel"),
          context_(context),
          use_(use)
    {
        // Opens on the current year as two digits, to match the box's width: 2007 % 100 is 7,
        // padded to "07".
        year_ = QString::number(context.today().year() % 100).rightJustified(2, '0');
        partyBox_.setChoices(use.parties).setWidth(12);
        yearBox_.onLeave([this] { year_ = reportYearText(year_); });
        // Both buttons read "All"; a screen reader needs to say which box each one empties.
        allYears_.setAccessibleName("All Years");
        allParties_.setAccessibleName("All " + use_.subject + "s");
        layOut(Column{Fields{Row{yearBox_, allYears_}, Row{partyBox_, allParties_}}, byMonth_,
                      Buttons{export_, Stretch{}, close_}});
        yearBox_.focus();
    }

private:
    void exportValues()
    {
        // Built afresh for each export, so changes made since the last one count. An "All" button
        // only empties its box; the filter gets whatever the empty value gives.
        const PeriodFilter filter{reportYear(year_), party_.trimmed(), use_.wholeParty, byMonthTicked_};
        const QString path = context_.places.tempDir + use_.fileName;
        office::writeExcel2(path, use_.sheet(use_.sums(context_.db(), context_.user, filter)));
        browser(context_, path);
    }

    Context& context_;
    // Not a copy: the caller's ValuesExport has to last until the form closes.
    const ValuesExport& use_;
    QString year_;
    Text<10> party_;
    bool byMonthTicked_ = false;
    TextField yearBox_{"Report for Year", year_, digitsOnly, 2};
    Button allYears_{"All", [this] { year_.clear(); }};
    DropDown partyBox_{use_.subject, party_, {}, upperCase | typable};
    Button allParties_{"All", [this] { party_ = {}; }};
    TickField byMonth_{"Breakdown Values By Month", byMonthTicked_};
    Button export_{"Export " + use_.subject + " Contract Values", [this] { exportValues(); }, {.primary = true}};
    QuitButton close_{{}, "Close"};
};

} // namespace

void exportValues(Context& context, const ValuesExport& use)
{
    ExportValues(context, use).run();
}

} // namespace borvantis::suppliers
