// Under a dark desktop theme the window keeps its black text on its own
// light grey and red, and its dialogs and the statistics window keep the
// theme's own pairs: every enabled text, measured on the drawn pixels, has a
// contrast of at least 4.5:1.

#include "WindowFixture.h"

#include "ClickableLabel.h"
#include "ColourContrast.h"
#include "EntryField.h"
#include "PasswordWindow.h"
#include "QtDialogService.h"
#include "StatisticsWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The palette of a dark desktop theme: the "darker" colour scheme of the
// Qt settings tool, its colours in the order of QPalette::ColorRole; disabled
// text is grey.
QPalette darkPalette()
{
    const char* const colours[] = {
        "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
        "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
        "#0986d3", "#a70b06", "#5c5b5a", "#000000", "#3f3f36", "#ffffff", "#80ffffff"};
    QPalette dark;
    for (int role = 0; role < int(std::size(colours)); ++role) {
        if (role != QPalette::NoRole)
            dark.setColor(QPalette::ColorRole(role), QColor(QString::fromLatin1(colours[role])));
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        dark.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    return dark;
}

// The contrast of the text drawn in `area` of `image`: its background is the
// commonest colour there, its text the pixel that stands out most from it
// (antialiased edges only come nearer the background). 1 where nothing is
// drawn on the background.
double drawnContrast(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double contrast = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        contrast = std::max(contrast, contrastRatio(QColor(it.key()), QColor(background)));
    return contrast;
}

// The text of a widget as drawn, inside its frame.
double drawnContrast(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return drawnContrast(image, image.rect().adjusted(2, 2, -2, -2));
}

// Runs `look` on the modal dialog as soon as the event loop shows it, then
// closes it.
void whenShown(std::function<void(QWidget*)> look)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            look(dialog);
            dialog->close();
        }
    });
    timer->start();
}

class DarkThemeTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        m_theme = QApplication::palette();
        QApplication::setPalette(darkPalette());
    }
    void TearDown() override
    {
        m_window.reset();
        QApplication::setPalette(m_theme);
    }

    void expectReadable(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        SCOPED_TRACE(widget->objectName().toStdString());
        const double contrast = drawnContrast(widget);
        EXPECT_GT(contrast, 1.5) << "no text drawn";
        EXPECT_GE(contrast, 4.5);
    }

    QPalette m_theme;
};

} // namespace

TEST_F(DarkThemeTest, TheWindowKeepsItsBlackTextOnItsOwnColours)
{
    open();
    GradeSheet sheet = makeSheet(25, 12);
    show(sheet);
    for (const char* name : {"lblSN", "lblStudent", "txtSN", "txtS", "lblClassAvg", "lblAvgScore",
                             "Label1", "lblA1", "lblA2", "lblAV", "lblAN", "txtA", "txtAV"})
        expectReadable(control(name));

    // The headings in their second mode, on red.
    for (const char* name : {"lblSN", "lblStudent"}) {
        m_window->findChild<ClickableLabel*>(QString::fromLatin1(name))->toggle();
        expectReadable(control(name));
    }

    // The menu bar's entries.
    QMenuBar* bar = m_window->menuBar();
    const QImage menus = bar->grab().toImage();
    for (QAction* entry : bar->actions()) {
        SCOPED_TRACE(entry->text().toStdString());
        EXPECT_GE(drawnContrast(menus, bar->actionGeometry(entry).adjusted(2, 2, -2, -2)), 4.5);
    }

    // The entry box, red, with a score typed.
    QTest::mouseClick(m_window->centralWidget(), Qt::LeftButton, {}, QPoint(165, 20));
    auto* entry = m_window->findChild<EntryField*>(QStringLiteral("txtEnter"));
    ASSERT_TRUE(entry->isVisible());
    QTest::keyClicks(entry, QStringLiteral("88"));
    expectReadable(entry);
}

TEST_F(DarkThemeTest, TheStatisticsWindowAndTheDialogsKeepTheThemesPairs)
{
    open();
    GradeSheet sheet = makeSheet(6, 3);
    sheet.setAssignmentValue(2, 0); // its box plot says "0 points"
    show(sheet);
    m_window->runMenuCommand(QStringLiteral("mnuStatistics"));
    StatisticsWindow* statistics = m_window->statisticsWindow();
    ASSERT_NE(statistics, nullptr);
    QCoreApplication::processEvents();
    for (QLabel* label : statistics->findChildren<QLabel*>())
        expectReadable(label);
    for (QPushButton* button : statistics->findChildren<QPushButton*>())
        expectReadable(button);
    auto* table = statistics->findChild<QTableWidget*>(QStringLiteral("assignments"));
    const QImage cells = table->viewport()->grab().toImage();
    EXPECT_GE(drawnContrast(cells, table->visualItemRect(table->item(0, 1))), 4.5);
    const QRect note = table->visualItemRect(table->item(2, table->columnCount() - 1));
    EXPECT_GE(drawnContrast(cells, note.adjusted(note.width() / 4, 4, -note.width() / 4, -4)), 4.5);
    const QImage heads = table->horizontalHeader()->grab().toImage();
    EXPECT_GE(drawnContrast(heads, heads.rect().adjusted(2, 2, -2, -2)), 4.5);

    // A message box and an input box of the window.
    QtDialogService dialogs(m_window.get());
    for (const bool input : {false, true}) {
        SCOPED_TRACE(input ? "input box" : "message box");
        whenShown([this](QWidget* dialog) {
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    expectReadable(label);
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                expectReadable(button);
        });
        if (input)
            dialogs.input(QStringLiteral("Enter the assignment's name:"), QStringLiteral("Add"));
        else
            dialogs.message(QStringLiteral("The sheet was saved."));
    }

    // The grading policy dialog: its captions, choices and buttons.
    whenShown([this](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                expectReadable(label);
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isEnabled() && !button->text().isEmpty()) // not a table's corner
                expectReadable(button);
    });
    PolicyForm form;
    form.categories = {{QStringLiteral("Homework"), 20, 1}, {QStringLiteral("Tests"), 80, 0}};
    form.assignments = {QStringLiteral("HW 1")};
    form.categoryOf = {0};
    dialogs.editPolicy(QStringLiteral("Grading Policy"), form, [](const PolicyForm&) {
        return PolicyReview{{QStringLiteral("20 %"), QStringLiteral("80 %")},
                            QStringLiteral("The weights add up to 100."),
                            QStringLiteral("Weighted: Homework 20 %, Tests 80 %"),
                            QStringLiteral("This policy cannot be used: a reason.")};
    });

    // The password window: red, with the theme's field and button on it.
    PasswordWindow password(dialogs, PasswordStore(), [] {});
    password.show();
    expectReadable(password.findChild<QPushButton*>(QStringLiteral("cmdPW")));
}
