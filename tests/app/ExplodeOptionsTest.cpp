/*
 * Types a number into two spin boxes of the options panel and checks after each that the session
 * already holds it, with no Enter key or change of focus needed.
 */
#include "app/ExplodeOptions.h"
#include "document/DocumentSettingsContext.h"
#include "document/PDFOrvelDocumentSession.h"
#include "platform/core/UserDefaults.h"
#include "support/HeldOrvelDocument.h"

#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(ExplodeOptions, TypedNumbersAreKeptAtOnce)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath("test.defaults"));
    HeldOrvelDocument held(defaults);
    ExplodeOptions options(held.settings().session());
    options.show();
    struct Case {
        const char *field;
        // A pointer to member, so that each case names the session value its field must change.
        unsigned PDFOrvelDocumentSession::*value;
    } cases[] = {{"explodeExportOptionsFirstFileNumberTextField", &PDFOrvelDocumentSession::exportFirstPageNumberValue},
                 {"explodeExportOptionsTextField", &PDFOrvelDocumentSession::exportValue}};
    for (const Case &c : cases) {
        auto *field = options.findChild<QSpinBox *>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        field->setFocus();
        // Selects the present number so that the typed digits replace it; otherwise they would be
        // added to it and the value would not be 12.
        field->selectAll();
        QTest::keyClicks(field, "12");
        EXPECT_EQ(held.settings().session().*c.value, 12u) << c.field;
    }
}
