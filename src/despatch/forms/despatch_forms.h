#pragma once

// The forms of despatch notes: the register that the main menu opens, the header of a note, its item lines and
// its print dialog. Each takes the note it works on; none reads a current row.

#include "platform/store/stored.h"
#include "tables/despatch.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::despatch {

/// The register of every despatch note, from which all despatch work starts.
void runDespatchNotes(Context& context);

/// Raises a note. Gives the note stored, or nothing if the user quits.
std::optional<Stored<DespatchNote>> runAddDespatch(Context& context);
/// Changes a note's header. Gives the note as saved, or nothing if the user quits.
std::optional<Stored<DespatchNote>> runEditDespatch(Context& context, const Stored<DespatchNote>& note);

/// The item lines of a note, added, changed and deleted there and then.
void despatchDetails(Context& context, const DespatchNote& note);

/// Previews, prints in labelled copies or sends to PDF the note, until the user closes the dialog.
void prnDespatch(Context& context, const DespatchNote& note);

} // namespace borvantis::despatch
