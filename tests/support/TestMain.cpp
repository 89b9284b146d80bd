#include "AddressSanitizer.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include <unistd.h>

#ifdef PDFORVEL_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>

// fontconfig keeps what it allocates the first time Qt asks it for a font
// where no pointer reaches it: its own way, and no leak of a test's.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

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
    const int status = RUN_ALL_TESTS();
    TestEnvironment::removeUserFolders();
    // Page drawing workers are never joined, as in the application: one still
    // finishing a page must not meet globals already torn down.
#ifdef PDFORVEL_ADDRESS_SANITIZER
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    ::_exit(status);
}
