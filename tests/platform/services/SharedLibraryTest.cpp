#include "platform/services/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tables of functions as a service declares them: each type is loaded once.
struct MathFunctions {
    double (*cosine)(double) = nullptr;
    bool resolve(SharedLibrary &library) { return library.resolve(cosine, "cos"); }
};

struct MathWithMissingFunction {
    double (*cosine)(double) = nullptr;
    void (*missing)() = nullptr;
    bool resolve(SharedLibrary &library)
    {
        return library.resolve(cosine, "cos") && library.resolve(missing, "pdforvel_no_such_function");
    }
};

struct AbsentLibraryFunctions {
    void (*anything)() = nullptr;
    bool resolve(SharedLibrary &library) { return library.resolve(anything, "anything"); }
};

} // namespace

TEST(SharedLibrary, FunctionsOfAnInstalledLibraryAreCalledThroughTheTable)
{
    QString why = QStringLiteral("untouched");
    const MathFunctions *math = SharedLibrary::functions<MathFunctions>("libm.so.6", &why);
    ASSERT_NE(math, nullptr);
    EXPECT_EQ(math->cosine(0.0), 1.0);
    EXPECT_EQ(why, QStringLiteral("untouched"));
    EXPECT_EQ(SharedLibrary::functions<MathFunctions>("libm.so.6", nullptr), math);
}

// A service whose library is missing or lacks a function says so in the
// user's words, every time it is asked, and is never handed a null function.
TEST(SharedLibrary, AMissingLibraryOrFunctionIsToldNotCalled)
{
    struct Case {
        const char *what;
        const void *(*load)(QString *why);
        const char *told;
    };
    const Case cases[] = {
        {"library not installed",
         [](QString *why) -> const void * {
             return SharedLibrary::functions<AbsentLibraryFunctions>("libpdforvel-absent.so.9", why);
         },
         "is not installed"},
        {"function missing",
         [](QString *why) -> const void * {
             return SharedLibrary::functions<MathWithMissingFunction>("libm.so.6", why);
         },
         "too old"},
    };
    for (const Case &each : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString why;
            EXPECT_EQ(each.load(&why), nullptr) << each.what;
            EXPECT_TRUE(why.contains(QLatin1String(each.told))) << each.what << ": " << why.toStdString();
            EXPECT_EQ(each.load(nullptr), nullptr) << each.what;
        }
    }
}
