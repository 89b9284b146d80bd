#include "foundation/OVMetricsFormatter.h"
#include "platform/ui/MetricsField.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Two length fields in centimetres in a window in front; the first shows
// and takes value, noting each write.
struct FieldsInFront {
    FieldsInFront()
    {
        auto *layout = new QVBoxLayout(&window);
        first = new MetricsField(
            &formatter, [this] { return std::optional<double>(value); },
            [this](double points) {
                value = points;
                written.append(points);
            },
            &window);
        second = new MetricsField(&formatter, [] { return std::optional<double>(0); }, [](double) {}, &window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
    }

    OVMetricsFormatter formatter{OVCentimetersUnit, 3, QStringLiteral("--")};
    QWidget window;
    MetricsField *first = nullptr;
    MetricsField *second = nullptr;
    double value = 0.558426;
    QList<double> written;
};

TEST(MetricsField, LeavingItUntouchedWritesNothingBack)
{
    FieldsInFront fields;
    ASSERT_TRUE(fields.first->hasFocus());
    // Shown rounded to "0.02 cm"; the value keeps every digit.
    QTest::keyClick(fields.first, Qt::Key_Tab);
    EXPECT_TRUE(fields.second->hasFocus());
    fields.first->setFocus();
    QTest::keyClick(fields.first, Qt::Key_Return);
    QTest::keyClick(fields.first, Qt::Key_Tab);
    EXPECT_TRUE(fields.written.isEmpty());
    EXPECT_EQ(fields.value, 0.558426);
}

TEST(MetricsField, ATypedLengthIsWrittenOnceAsTyped)
{
    // Ended by Return and then by the focus leaving, or by the focus alone.
    for (const bool returnFirst : {true, false}) {
        FieldsInFront fields;
        fields.first->selectAll();
        QTest::keyClicks(fields.first, QStringLiteral("1in"));
        if (returnFirst)
            QTest::keyClick(fields.first, Qt::Key_Return);
        QTest::keyClick(fields.first, Qt::Key_Tab);
        // "2.54 cm" shown and read back would be 71.99999951 points.
        EXPECT_EQ(fields.written, QList<double>{72.0}) << "Return first: " << returnFirst;
        fields.first->setFocus();
        QTest::keyClick(fields.first, Qt::Key_Tab);
        EXPECT_EQ(fields.written, QList<double>{72.0});
    }
}

} // namespace
