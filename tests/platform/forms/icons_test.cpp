/*
 * Draws each icon in the resources at 32 pixels and expects more than a blank square.
 */
#include "platform/forms/icons.h"

#include <QDir>
#include <gtest/gtest.h>

namespace borvantis {
namespace {

TEST(Icons, EachDrawsSomethingAndAnUnknownNameIsAFault)
{
    QImage blank(32, 32, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    const auto files = QDir(":/icons").entryInfoList();
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& file : files) {
        // QImage counts images of different formats as unequal, so without the conversion an empty
        // icon could pass.
        const QImage drawn = icon(file.baseName()).pixmap(32).toImage().convertToFormat(blank.format());
        EXPECT_TRUE(drawn.size() == blank.size() && drawn != blank) << qPrintable(file.fileName());
    }
    EXPECT_THROW(icon("no_such"), std::logic_error);
}

} // namespace
} // namespace borvantis
