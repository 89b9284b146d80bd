/*
 * Checks what the shared about panel shows, finding its fields by object name.
 */
#include "app/AboutPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(AboutPanel, ShowsTheVersionAndAcknowledgesEveryLibrary)
{
    // Set before the panel is first asked for, as the label expected below is made from this
    // value.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.10.2"));
    AboutPanel &panel = AboutPanel::sharedInstance();
    EXPECT_EQ(&panel, &AboutPanel::sharedInstance());
    panel.showPanel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("versionField"))->text(), QStringLiteral("Version 1.10.2"));

    const QString acknowledgements =
        panel.findChild<QTextBrowser *>(QStringLiteral("acknowledgementsTextView"))->toPlainText();
    for (const char *library :
         {"Qt", "qpdf", "Poppler", "ICU", "libplist", "eSpeak NG", "Ghostscript", "GIFLIB", "OpenJPEG"})
        EXPECT_TRUE(acknowledgements.contains(QString::fromLatin1(library))) << library;
    // The panel is shared and outlives the test, so it isn't left open.
    panel.close();
}
