#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

/// Each supplier's subcontracts running in a period, with a bar across its days; or the value let by cost code.
void prnSupplierAllocation(Context& context);
/// What was written about subcontractors over a period, supplier by supplier.
void prnSupplierNarratives(Context& context);
/// The health and safety assessments recorded on subcontracts over a period, as a plain list.
void prnHsAssessmentSummary(Context& context);
/// The variations of a job's or a supplier's subcontracts, job by job.
void prnVariationsByJobNo(Context& context);
/// The order items of a job or a vendor whose place on site is known, for the operation and maintenance manuals.
void prnOmmOrderItems(Context& context);

} // namespace borvantis::reports
