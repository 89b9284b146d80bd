#pragma once

#include "support/HeldOrvelDocument.h"
#include "support/TestEnvironment.h"

#include "automation/OVAutomationParts.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The corpus's 2415-page reference manual read into a document; its tests are
// skipped where the corpus lacks it.
class ManualDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = TestEnvironment::corpusFile(QStringLiteral("r-reference-manual-2415-pages.pdf"));
        if (!QFile::exists(path))
            GTEST_SKIP() << "the corpus has no " << path.toStdString();
        QString error;
        ASSERT_TRUE(master().loadFile(path, &error)) << error.toStdString();
        held.undo().undoManager().setGroupsByEvent(false);
    }

    // Whether SetUp left the test to go on.
    bool opened() const { return !IsSkipped() && !HasFatalFailure(); }

    OVPDFDocument &master() { return held.pages().masterPDFDocument(); }

    QString path;
    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("test.defaults"))};
    HeldOrvelDocument held{defaults};
    OVAutomationParts document{held.pages(), held.undo(), held.settings(), held.families(), held.viewLink()};
};
