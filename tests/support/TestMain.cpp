#include "TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>

// Every test program runs inside a QApplication on the offscreen platform,
// with the user's folders replaced by temporary ones.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment::isolateUserFolders();
    QApplication app(argc, argv);
    // As the application does: the C library's numbers stay in the C locale
    // whatever the environment says (qpdf reads reals with atof).
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("PDFOrvel Pro Tests"));
    QApplication::setOrganizationName(QStringLiteral("PDFOrvel"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
