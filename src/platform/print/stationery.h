#pragma once

#include "platform/print/blocks.h"

namespace borvantis::print {

/// Who a document comes from, and how and when it is printed.
struct Letterhead {
    QString name;
    QString address;
    QImage logo; ///< may be null
    DateOrder dateOrder = DateOrder::dayFirst;
    Date printedOn;
};

/// What heads and foots the pages of a document.
struct Stationery {
    Letterhead from;
    QString title;
    QString reference; ///< under the title: an order's full reference, or what a report selects
    QString copyLabel; ///< "Supplier Copy"
    QString stamp;     ///< "DUPLICATE": in red at the head of every page, and as its watermark
    Orientation orientation = Orientation::portrait;
};

/// A document that leaves the firm: the first page has the full letterhead. Every page has "Page x of y".
Document letter(const Stationery& stationery, Blocks body);

/// A list for the firm's own use: every page has the same low head.
Document report(const Stationery& stationery, Blocks body);

/// A sheet of sticky labels, centred on the paper. The default is the 14 labels of Avery L7163.
struct LabelSheet {
    int columns = 2;
    int rows = 7;
    QSizeF label{99.1, 38.1};
    Millimetres betweenColumns = 2.5;
};

/// One text for each label, down the first column and then down the next. An empty text leaves its label blank.
/// A long text is set smaller, so that it never runs onto the next label.
Document labels(const QString& title, const QStringList& texts, const LabelSheet& sheet = {});

} // namespace borvantis::print
