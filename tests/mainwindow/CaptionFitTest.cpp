#include "WindowFixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTextEdit>

namespace {

// The widest texts each caption takes: the heading toggles and a class
// average of three digits.
const std::pair<const char*, QString> otherCaptions[] = {
    {"lblStudent", QStringLiteral("Student Alias")},
    {"lblSN", QStringLiteral("SR")},
    {"lblClassAvg", QStringLiteral("Class Average: 100%")},
};

// Whether every line of `text`, in the label's font, fits inside its frame.
bool fits(const QLabel& label, const QString& text)
{
    const QFontMetrics metrics(label.font());
    const QRect room = label.contentsRect();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (metrics.horizontalAdvance(line) > room.width())
            return false;
    }
    return metrics.height() * lines.size() <= room.height() + metrics.leading();
}

class CaptionFitTest : public WindowFixture, public ::testing::WithParamInterface<QSize>
{
};

} // namespace

// The captions were laid out in a proportional sans-serif face (the list of
// assignment numbers, lblAN, in the monospace one); in the installed
// stand-ins every one of them, in both layouts, is whole.
TEST_P(CaptionFitTest, EveryCaptionFitsItsLabelInTheProportionalFace)
{
    open(GetParam());
    show(makeSheet(25, 12));
    const QList<QLabel*> labels = m_window->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    int captions = 0;
    for (const QLabel* label : labels) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        ++captions;
        const QString name = label->objectName();
        const QFontInfo face(label->font());
        EXPECT_EQ(face.fixedPitch(), name == QStringLiteral("lblAN"))
            << name.toStdString() << ": " << face.family().toStdString();
        EXPECT_TRUE(fits(*label, label->text()))
            << name.toStdString() << " cuts \"" << label->text().toStdString() << "\"";
    }
    EXPECT_GE(captions, 8);
    for (const auto& [name, caption] : otherCaptions) {
        const auto* label = m_window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(fits(*label, caption)) << name << " cuts \"" << caption.toStdString() << "\"";
    }
}

// The text columns stay in the monospace stand-in, so their rows line up.
TEST_P(CaptionFitTest, TextColumnsUseTheMonospaceFace)
{
    open(GetParam());
    for (const char* name : {"txtSN", "txtS", "txtA", "txtAV"}) {
        const auto* column = m_window->findChild<QTextEdit*>(QString::fromLatin1(name));
        ASSERT_NE(column, nullptr) << name;
        EXPECT_TRUE(QFontInfo(column->font()).fixedPitch()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, CaptionFitTest,
                         ::testing::Values(QSize(1024, 768), QSize(640, 480)));
