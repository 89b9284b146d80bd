/*
 * Checks a settings store that lays stored values over registered defaults, converts them by type,
 * keeps them in a file and reports changes. The tests of a single store work on a file in a
 * temporary folder; changes reach that file through synchronize() or when the store is destroyed,
 * and further stores on the same path show what was kept. A store starts without registered
 * values, so a second one that registers none shows only what is stored. WrittenFile tells whether
 * a synchronize() has replaced the file.
 */
#include "platform/core/UserDefaults.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    QString file() const { return dir.filePath(QStringLiteral("PDFOrvel.defaults")); }

    // Each test gets its own folder, removed with the fixture, so no settings file exists when a
    // test begins.
    QTemporaryDir dir;
};

// Every write puts a new file in the old one's place: a link kept to the
// file written tells whether it is still the one there.
class WrittenFile
{
public:
    // The file has to exist already, so synchronize() comes first. If the link cannot be made,
    // isStillInPlace() returns false.
    explicit WrittenFile(const QString &path) : m_path(path), m_kept(path + QStringLiteral(".kept"))
    {
        // link() fails when the new name is taken, so one left by an earlier instance has to go
        // first.
        QFile::remove(m_kept);
        // A hard link keeps the old file's inode in use after the path is replaced. Without it the
        // file system could give the new file the same number, and a rewrite would go unnoticed.
        m_linked = ::link(QFile::encodeName(m_path).constData(), QFile::encodeName(m_kept).constData()) == 0;
    }
    // The test of m_linked matters because inode() returns 0 on failure: two missing files would
    // otherwise compare as equal.
    bool isStillInPlace() const { return m_linked && inode(m_path) == inode(m_kept); }

private:
    static ino_t inode(const QString &path)
    {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    }

    QString m_path, m_kept;
    bool m_linked = false;
};

} // namespace

TEST_F(UserDefaultsTest, storedValuesShadowRegisteredOnesUntilRemoved)
{
    UserDefaults defaults(file());
    defaults.registerDefaults({{QStringLiteral("Units"), 2}, {QStringLiteral("NewEmptyDoc"), true}});
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("Units")), 2);

    defaults.setObjectForKey(3, QStringLiteral("Units"));
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("Units")), 3);

    // Registering again replaces the default of 2, but the stored 3 still hides it. The change
    // shows only after the removal below, which uncovers 1.
    defaults.registerDefaults({{QStringLiteral("Units"), 1}});
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("Units")), 3);

    defaults.removeObjectForKey(QStringLiteral("Units"));
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("Units")), 1);

    defaults.setObjectForKey(QStringLiteral("NO"), QStringLiteral("FirstRun"));
    EXPECT_TRUE(defaults.objectForKey(QStringLiteral("FirstRun")).isValid());
    // Storing an invalid value removes the key. FirstRun has no registered value, so it then reads
    // like a key that was never set.
    defaults.setObjectForKey(QVariant(), QStringLiteral("FirstRun"));
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("FirstRun")).isValid());
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("NeverSet")).isValid());
}

TEST_F(UserDefaultsTest, revertingToInitialValuesUncoversEveryRegisteredValueAndKeepsTheRest)
{
    {
        UserDefaults defaults(file());
        defaults.registerDefaults({{QStringLiteral("Units"), 2}, {QStringLiteral("ShowGrid"), true},
                                   {QStringLiteral("Creep"), 0.5}});
        defaults.setObjectForKey(3, QStringLiteral("Units"));
        // Stored with the same value as the registered one. Reverting drops the stored entry but
        // does not change what the key reads as, so no signal is expected for it.
        defaults.setObjectForKey(true, QStringLiteral("ShowGrid"));
        // This key has no registered value to go back to, so the revert leaves it alone.
        defaults.setObjectForKey(QStringLiteral("/tmp"), QStringLiteral("LastFolder"));
        // Created after the values are stored, so that it records only what the revert reports.
        QSignalSpy spy(&defaults, &UserDefaults::valueChanged);

        defaults.revertToInitialValues();
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("Units")), 2);
        EXPECT_TRUE(defaults.boolForKey(QStringLiteral("ShowGrid")));
        EXPECT_EQ(defaults.stringForKey(QStringLiteral("LastFolder")), QStringLiteral("/tmp"));
        ASSERT_EQ(spy.count(), 1) << "only a key whose value changed is reported";
        EXPECT_EQ(spy.first().first().toString(), QStringLiteral("Units"));
        ASSERT_TRUE(defaults.synchronize());
    }
    // Registers no defaults, so an invalid value here means that the file holds nothing for the
    // key, not merely a value equal to the default.
    UserDefaults reread(file());
    EXPECT_FALSE(reread.objectForKey(QStringLiteral("Units")).isValid()) << "nothing stored for a reverted key";
    EXPECT_FALSE(reread.objectForKey(QStringLiteral("ShowGrid")).isValid());
    EXPECT_EQ(reread.stringForKey(QStringLiteral("LastFolder")), QStringLiteral("/tmp"));
}

TEST_F(UserDefaultsTest, typedGettersConvertLikeThePlatform)
{
    struct Case {
        const char *label;
        QVariant value;
        bool asBool;
        qint64 asInteger;
        double asDouble;
        QString asString;
    };
    // Fractions are cut towards zero, so -2.75 gives -2, and 0.5 gives 0 yet is true.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: the integer has to come back
    // without passing through one. Numeric strings are read despite spaces around them, and 1e300
    // is held at the largest qint64. YES and true count as true but as 0 in numbers; data and
    // arrays convert to nothing.
    const Case cases[] = {
        {"missing", QVariant(), false, 0, 0, QString()},
        {"true", true, true, 1, 1, "1"},
        {"false", false, false, 0, 0, "0"},
        {"integer", 42, true, 42, 42, "42"},
        {"zero", 0, false, 0, 0, "0"},
        {"float", 0.5f, true, 0, 0.5, "0.5"},
        {"negative double", -2.75, true, -2, -2.75, "-2.75"},
        {"large integer", Q_INT64_C(9007199254740993), true, Q_INT64_C(9007199254740993), 9007199254740992.0,
         "9007199254740993"},
        {"empty string", QString(""), false, 0, 0, ""},
        {"numeric string", QString(" 12.5 "), true, 12, 12.5, " 12.5 "},
        {"YES", QString("YES"), true, 0, 0, "YES"},
        {"true string", QString("true"), true, 0, 0, "true"},
        {"NO", QString("NO"), false, 0, 0, "NO"},
        {"Helvetica", QString("Helvetica"), false, 0, 0, "Helvetica"},
        {"huge string", QString("1e300"), true, std::numeric_limits<qint64>::max(), 1e300, "1e300"},
        {"data", QByteArray("12"), false, 0, 0, QString()},
        {"array", QVariantList{1, 2}, false, 0, 0, QString()},
    };
    UserDefaults defaults(file());
    for (const Case &c : cases) {
        // The one key is reused, each value replacing the last. The invalid value of the first row
        // leaves the key unset.
        defaults.setObjectForKey(c.value, QStringLiteral("key"));
        EXPECT_EQ(defaults.boolForKey(QStringLiteral("key")), c.asBool) << c.label;
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("key")), c.asInteger) << c.label;
        EXPECT_EQ(defaults.doubleForKey(QStringLiteral("key")), c.asDouble) << c.label;
        // The float is expected to be the double rounded to float, so the table needs no column
        // for it.
        EXPECT_EQ(defaults.floatForKey(QStringLiteral("key")), float(c.asDouble)) << c.label;
        EXPECT_EQ(defaults.stringForKey(QStringLiteral("key")), c.asString) << c.label;
    }
}

TEST_F(UserDefaultsTest, containersDataColoursAndGeometryReadOnlyFromTheirOwnKind)
{
    UserDefaults defaults(file());
    const QVariantList dashes{3.0, 1.5};
    const QVariantMap info{{QStringLiteral("path"), QStringLiteral("/tmp/a.pdf")}};
    // Colours are kept as bytes and geometry as text in braces. The rectangle {{1, 2}, {3, 4}}
    // reads as origin 1, 2 and size 3, 4.
    defaults.registerDefaults({
        {QStringLiteral("Dashes"), dashes},
        {QStringLiteral("Info"), info},
        {QStringLiteral("Blob"), QByteArray("\x00\x01", 2)},
        {QStringLiteral("PaperColor"), UserDefaults::dataFromColor(Qt::white)},
        {QStringLiteral("GridSize"), QStringLiteral("{28.346, 28.346}")},
        {QStringLiteral("GridOffset"), QStringLiteral("{0, 0}")},
        {QStringLiteral("SheetMarginsOdd"), QStringLiteral("{{1, 2}, {3, 4}}")},
        {QStringLiteral("Name"), QStringLiteral("Helvetica")},
    });
    EXPECT_EQ(defaults.arrayForKey(QStringLiteral("Dashes")), dashes);
    EXPECT_EQ(defaults.dictionaryForKey(QStringLiteral("Info")), info);
    // The length is passed explicitly because the data begins with a zero byte, which would end a
    // plain C string at once.
    EXPECT_EQ(defaults.dataForKey(QStringLiteral("Blob")), QByteArray("\x00\x01", 2));
    EXPECT_EQ(defaults.colorForKey(QStringLiteral("PaperColor")), QColor(Qt::white));
    EXPECT_EQ(defaults.sizeForKey(QStringLiteral("GridSize")), QSizeF(28.346, 28.346));
    EXPECT_EQ(defaults.pointForKey(QStringLiteral("GridOffset")), QPointF(0, 0));
    EXPECT_EQ(defaults.rectForKey(QStringLiteral("SheetMarginsOdd")), QRectF(1, 2, 3, 4));

    // Another kind of value, or none, reads as empty.
    EXPECT_TRUE(defaults.arrayForKey(QStringLiteral("Name")).isEmpty());
    EXPECT_TRUE(defaults.dictionaryForKey(QStringLiteral("Dashes")).isEmpty());
    EXPECT_TRUE(defaults.dataForKey(QStringLiteral("Name")).isNull());
    EXPECT_FALSE(defaults.colorForKey(QStringLiteral("Name")).isValid());
    // Blob is the right kind of value, bytes, but they do not describe a colour, so the kind alone
    // is not enough.
    EXPECT_FALSE(defaults.colorForKey(QStringLiteral("Blob")).isValid());
    EXPECT_FALSE(defaults.colorForKey(QStringLiteral("Missing")).isValid());
    // A missing size reads as 0 by 0, which differs from a default QSizeF, whose sides are -1.
    EXPECT_EQ(defaults.sizeForKey(QStringLiteral("Missing")), QSizeF(0, 0));
    EXPECT_EQ(defaults.rectForKey(QStringLiteral("Name")), QRectF());
}

TEST_F(UserDefaultsTest, coloursKeepTheirExactComponents)
{
    UserDefaults defaults(file());
    // Components such as 0.5 and 0.1 fall between the steps of an 8-bit channel (0.5 * 255 is
    // 127.5), so storing bytes per channel would lose them. QColor's comparison also covers the
    // colour model, so the CMYK black has to come back as CMYK, not as an equal-looking RGB black.
    const QColor colours[] = {
        QColor::fromRgbF(0.6f, 0.4f, 0.2f), QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.76f),
        QColor::fromRgbF(0.1f, 0.1f, 0.1f), QColor(Qt::lightGray), QColor::fromCmykF(0, 0, 0, 1),
    };
    for (const QColor &colour : colours) {
        defaults.setColorForKey(colour, QStringLiteral("GridSizeColor"));
        EXPECT_EQ(defaults.colorForKey(QStringLiteral("GridSizeColor")), colour) << colour.name().toStdString();
    }
    // An invalid colour removes the key instead of storing something that reads as no colour.
    defaults.setColorForKey(QColor(), QStringLiteral("GridSizeColor"));
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("GridSizeColor")).isValid());
}

TEST_F(UserDefaultsTest, valuesPersistWithTheirTypesAcrossInstances)
{
    const QDateTime reported = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // Includes values that are easily lost in a file: an empty string, an empty list, a list of
    // one item, a list inside a map, and a float next to a double.
    const QVariantMap values{
        {QStringLiteral("Units"), 3},
        {QStringLiteral("ContinuousView"), false},
        {QStringLiteral("PageBorderWidth"), 0.5f},
        {QStringLiteral("CreepAmount"), 0.125},
        {QStringLiteral("PageLabelFontSize"), QStringLiteral("")},
        {QStringLiteral("NewDocSize"), QStringLiteral("{612, 792}")},
        {QStringLiteral("PaperColor"), UserDefaults::dataFromColor(QColor::fromRgbF(0.6f, 1, 0.8f))},
        {QStringLiteral("EmptyList"), QVariantList()},
        {QStringLiteral("OneItem"), QVariantList{7}},
        {QStringLiteral("Nested"), QVariantMap{{QStringLiteral("list"), QVariantList{1, QStringLiteral("a")}}}},
        {QStringLiteral("ZTCrashReporterLastCrashReportDate"), reported},
    };
    {
        // synchronize() is not called here, so the values have to be written when this store is
        // destroyed at the end of the block.
        UserDefaults first(file());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            first.setObjectForKey(it.value(), it.key());
        // Set and removed before the store is written, so no trace may turn up in the file.
        first.setObjectForKey(1, QStringLiteral("Removed"));
        first.removeObjectForKey(QStringLiteral("Removed"));
    }
    ASSERT_TRUE(QFile::exists(file()));

    UserDefaults second(file());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QVariant read = second.objectForKey(it.key());
        // The types are compared separately because QVariant treats numbers of different types as
        // equal: a float 0.5 that came back as a double would pass the comparison below.
        EXPECT_EQ(read.typeId(), it.value().typeId()) << it.key().toStdString();
        EXPECT_EQ(read, it.value()) << it.key().toStdString();
    }
    EXPECT_FALSE(second.objectForKey(QStringLiteral("Removed")).isValid());
    EXPECT_EQ(second.colorForKey(QStringLiteral("PaperColor")), QColor::fromRgbF(0.6f, 1, 0.8f));

    second.removeObjectForKey(QStringLiteral("Units"));
    // The second store is still alive when the third one is opened, so its removal has to be
    // written explicitly.
    EXPECT_TRUE(second.synchronize());
    UserDefaults third(file());
    EXPECT_FALSE(third.objectForKey(QStringLiteral("Units")).isValid());
    // Rewriting the file for one removed key has to keep the others.
    EXPECT_EQ(third.doubleForKey(QStringLiteral("CreepAmount")), 0.125);
}

TEST_F(UserDefaultsTest, storingWhatIsStoredAlreadyLeavesTheFileAsWritten)
{
    UserDefaults defaults(file());
    defaults.setObjectForKey(QStringLiteral("NO"), QStringLiteral("FirstRun"));
    defaults.setObjectForKey(QVariantList{QStringLiteral("/a.pdf")}, QStringLiteral("RecentDocuments"));
    defaults.setObjectForKey(qint64(2), QStringLiteral("Units"));
    ASSERT_TRUE(defaults.synchronize());
    // Taken after synchronize(), so that it links to the file just written.
    const WrittenFile written(file());

    // The same values with the same types again, and the removal of a key that was never stored:
    // none of this may cause a write, though synchronize() still reports success.
    defaults.setObjectForKey(QStringLiteral("NO"), QStringLiteral("FirstRun"));
    defaults.setObjectForKey(QVariantList{QStringLiteral("/a.pdf")}, QStringLiteral("RecentDocuments"));
    defaults.setObjectForKey(qint64(2), QStringLiteral("Units"));
    defaults.removeObjectForKey(QStringLiteral("NeverStored"));
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_TRUE(written.isStillInPlace());

    // The same number as another type is a change: the type is kept too.
    defaults.setObjectForKey(2.0, QStringLiteral("Units"));
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_FALSE(written.isStillInPlace());
    // Another store on the same file shows that the type changed along with the rewrite, from a
    // 64-bit integer to a double.
    EXPECT_EQ(UserDefaults(file()).objectForKey(QStringLiteral("Units")).typeId(), QMetaType::Double);
}

TEST_F(UserDefaultsTest, damagedFileReadsAsEmptyAndIsReplacedOnTheNextWrite)
{
    {
        // Plain settings text, which is not the format the store writes. The enclosing block
        // closes the file, so the text is on disk before the store opens it.
        QFile damaged(file());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("[General]\nUnits=3\n");
    }
    {
        UserDefaults defaults(file());
        defaults.registerDefaults({{QStringLiteral("Units"), 2}});
        // The registered 2 shows through, not the 3 in the text, so nothing was taken from the
        // damaged file.
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("Units")), 2);
        defaults.setObjectForKey(1, QStringLiteral("Units"));
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("Units")), 1);
    }
    // The store above wrote its value when it was destroyed. Reading 1 here shows that the file is
    // usable again.
    UserDefaults reread(file());
    EXPECT_EQ(reread.integerForKey(QStringLiteral("Units")), 1);
}

TEST_F(UserDefaultsTest, changeSignalReportsEveryChangeOfTheValueAKeyReadsAs)
{
    UserDefaults defaults(file());
    QSignalSpy spy(&defaults, &UserDefaults::valueChanged);
    // Returns the keys reported since the previous call and empties the spy, so each check below
    // covers only the statements just before it.
    const auto changes = [&] {
        QStringList keys;
        for (const QList<QVariant> &arguments : std::as_const(spy))
            keys << arguments.at(0).toString();
        spy.clear();
        return keys;
    };

    // A first registration counts as a change even for a value of false, since the key read as
    // nothing before. The keys are expected in sorted order, not in the order given here.
    defaults.registerDefaults({{QStringLiteral("Units"), 2}, {QStringLiteral("ShowGrid"), false}});
    EXPECT_EQ(changes(), QStringList({"ShowGrid", "Units"}));
    defaults.registerDefaults({{QStringLiteral("Units"), 2}});
    EXPECT_EQ(changes(), QStringList());

    defaults.setObjectForKey(3, QStringLiteral("Units"));
    EXPECT_EQ(changes(), QStringList({"Units"}));
    defaults.setObjectForKey(3, QStringLiteral("Units"));
    EXPECT_EQ(changes(), QStringList());
    // The new default is hidden by the stored 3, so what the key reads as stays the same and
    // nothing is reported.
    defaults.registerDefaults({{QStringLiteral("Units"), 1}});
    EXPECT_EQ(changes(), QStringList());

    // Uncovers the registered 1 in place of 3, which is a change; removing the key a second time
    // changes nothing.
    defaults.removeObjectForKey(QStringLiteral("Units"));
    EXPECT_EQ(changes(), QStringList({"Units"}));
    defaults.removeObjectForKey(QStringLiteral("Units"));
    EXPECT_EQ(changes(), QStringList());

    // Stores the value that is already registered. The key reads as 1 before, during and after, so
    // neither the storing nor the removal is reported.
    defaults.setObjectForKey(1, QStringLiteral("Units"));
    EXPECT_EQ(changes(), QStringList());
    defaults.removeObjectForKey(QStringLiteral("Units"));
    EXPECT_EQ(changes(), QStringList());

    // The setters for colours and rectangles have to report their changes as well.
    defaults.setColorForKey(Qt::red, QStringLiteral("PaperColor"));
    defaults.setRectForKey(QRectF(0, 0, 1, 1), QStringLiteral("SheetMarginsOdd"));
    EXPECT_EQ(changes(), QStringList({"PaperColor", "SheetMarginsOdd"}));
}

TEST_F(UserDefaultsTest, observingOneKeyHearsOnlyThatKeyWhileItsContextLives)
{
    UserDefaults defaults(file());
    int unitChanges = 0;
    // The context object bounds the observation: once it is destroyed, the callback must not run
    // again.
    auto view = std::make_unique<QObject>();
    defaults.observeKey(QStringLiteral("Units"), view.get(), [&] { ++unitChanges; });

    defaults.setObjectForKey(3, QStringLiteral("Units"));
    defaults.setObjectForKey(true, QStringLiteral("ShowGrid"));
    EXPECT_EQ(unitChanges, 1);

    // Ends the context while the store lives on. The change below would raise the count to 2 if
    // the callback were still connected.
    view.reset();
    defaults.setObjectForKey(2, QStringLiteral("Units"));
    EXPECT_EQ(unitChanges, 1);
}

TEST(UserDefaultsStandardTest, standardDefaultsLiveInTheConfigurationFolder)
{
    // No value is set in this test, as this store is not in a temporary folder like the others.
    // The two calls have to return the same object, compared by address.
    UserDefaults &standard = UserDefaults::standard();
    EXPECT_EQ(&standard, &UserDefaults::standard());
    EXPECT_EQ(standard.fileName(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/PDFOrvel/PDFOrvel.defaults"));
}

TEST_F(UserDefaultsTest, aFileNestingItsValuesAMillionLevelsDeepIsRefusedNotFollowed)
{
    // As QDataStream writes a settings map: the file's magic and version, the
    // count of keys, then each key and its value, a type, a null flag and
    // the value itself.
    const auto defaultsFile = [](quint32 container, int depth) {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        // Fixes the stream format, so the bytes do not depend on the Qt release the test is built
        // with.
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(0x4f564446) << quint32(1) << quint32(1) << QStringLiteral("Deep");
        for (int level = 0; level < depth; ++level) {
            out << container << qint8(0) << quint32(1);
            if (container == QMetaType::QVariantMap)
                out << QStringLiteral("k");
        }
        // The innermost value, an integer, closes the nesting.
        out << quint32(QMetaType::Int) << qint8(0) << qint32(7);
        return data;
    };
    for (const quint32 container : {quint32(QMetaType::QVariantList), quint32(QMetaType::QVariantMap),
                                    quint32(QMetaType::QVariantHash)}) {
        SCOPED_TRACE(container);
        // A reader that calls itself for each level would run out of stack at a million, so such a
        // file is to be refused. Three levels are ordinary nesting, which the limit must not
        // affect.
        for (const int depth : {1000000, 3}) {
            // A file of its own: settings files once read are shared.
            QFile written(dir.filePath(QStringLiteral("%1-%2.defaults").arg(container).arg(depth)));
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(defaultsFile(container, depth));
            // Closing writes out what QFile still buffers; the store opened next would otherwise
            // see a shortened file.
            written.close();
            UserDefaults defaults(written.fileName());
            EXPECT_EQ(defaults.objectForKey(QStringLiteral("Deep")).isValid(), depth == 3);
        }
    }
}
