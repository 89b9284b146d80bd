#include "app/ApplicationSupportFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr QFile::Permissions kRwxRwxRx = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

QFile::Permissions permissionsOf(const QString &path)
{
    // The user's own bits appear twice in Qt's flags.
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// A path that no one can make a folder at, not even the superuser: below a
// plain file.
QString belowAFile(const QTemporaryDir &dir)
{
    QFile file(dir.filePath("plain-file"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return file.fileName() + "/share";
}

TEST(ApplicationSupportFolder, TakesTheSharedFolderWhenWritableElseTheUsersMakingIt)
{
    QTemporaryDir dir;
    QStringList alerts;
    const auto alert = [&alerts](const QString &text) { alerts.append(text); };
    const QString shared = dir.filePath("local");
    ASSERT_TRUE(QDir().mkpath(shared));
    const QString user = dir.filePath("home/.local/share");

    EXPECT_EQ(ApplicationSupportFolder::make({shared, user}, alert), shared + "/PDFOrvel");
    EXPECT_EQ(permissionsOf(shared + "/PDFOrvel"), kRwxRwxRx);
    EXPECT_FALSE(QFileInfo::exists(user));
    // An existing folder is kept with what it holds.
    QFile kept(shared + "/PDFOrvel/templates");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    EXPECT_EQ(ApplicationSupportFolder::make({shared, user}, alert), shared + "/PDFOrvel");
    EXPECT_TRUE(kept.exists());

    // The shared one cannot be written: the user's, with the missing folders
    // on its way.
    EXPECT_EQ(ApplicationSupportFolder::make({belowAFile(dir), user}, alert), user + "/PDFOrvel");
    for (const QString &made : {dir.filePath("home"), dir.filePath("home/.local"), user, user + "/PDFOrvel"})
        EXPECT_EQ(permissionsOf(made), kRwxRwxRx) << made.toStdString();
    EXPECT_TRUE(alerts.isEmpty());
}

TEST(ApplicationSupportFolder, WithoutAFolderTellsTheUserAndThatTheApplicationQuits)
{
    QTemporaryDir dir;
    const QString unusable = belowAFile(dir);
    const struct {
        const char *name;
        QString user;
        QStringList alerts;
    } cases[] = {
        {"cannot be made", unusable,
         {"Could not create the application support directory", "PDFOrvel Pro will now quit."}},
        {"no data folder", QString(),
         {"The Application Support folder is missing.", "Could not create the application support directory",
          "PDFOrvel Pro will now quit."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList alerts;
        EXPECT_EQ(ApplicationSupportFolder::make({unusable, c.user},
                                                 [&alerts](const QString &text) { alerts.append(text); }),
                  std::nullopt);
        EXPECT_EQ(alerts, c.alerts);
    }
}

} // namespace
