/*
 * Builds a window of class figures, charts and tables, and refills it from a sheet and its figures
 * that it holds by reference. The constructor creates the controls once, then refresh() computes
 * the statistics and hands them to the labels, tables and charts, so the controls must exist
 * first. The box plot delegate keeps no data: it reads the window's current statistics and scale
 * at each paint, matching table rows to assignments by position. Sizes are worked out last, since
 * the column widths depend on the texts.
 */
#include "StatisticsWindow.h"

#include "ClassChartsView.h"
#include "ColourContrast.h"
#include "ReportText.h"
#include "StatisticsText.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Counted from 0, so it must equal the number of heads in StatisticsText::assignmentHeads();
// another figure column there moves this one too.
constexpr int boxPlotColumn = 13; // after the thirteen columns of figures

// The box plot of a row's assignment in the last column.
class BoxPlotDelegate : public QStyledItemDelegate
{
public:
    // A view does not own its delegates, so the window becomes the parent and deletes this one;
    // the cast is there because a QObject parent must be non-const.
    explicit BoxPlotDelegate(const StatisticsWindow& window)
        : QStyledItemDelegate(const_cast<StatisticsWindow*>(&window)), m_window(window)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // An invalid index carries no data, so the base class draws just the cell's background and
        // selection, with no text under the plot.
        QStyledItemDelegate::paint(painter, option, QModelIndex());
        const auto& assignments = m_window.statistics().assignments;
        // refresh() replaces the statistics before the table gets its new row count, so a row may
        // have no assignment for a moment.
        if (index.row() < 0 || size_t(index.row()) >= assignments.size())
            return;
        // The margin follows the row height: a 40-pixel row gives 6, so the plot is inset 12 at
        // the sides and 6 above and below.
        const qreal margin = option.rect.height() * 0.15;
        // On white, as the charts are, so that its colours read alike in a
        // dark theme; the margins show the row's selection.
        const QRectF plot = QRectF(option.rect).adjusted(margin * 2, margin, -margin * 2, -margin);
        painter->fillRect(plot, Qt::white);
        StatisticsCharts::drawBoxPlot(*painter, plot, assignments[size_t(index.row())],
                                      m_window.boxScale(), option.font);
    }

private:
    const StatisticsWindow& m_window;
};

QString objectNameOf(const QString& label)
{
    // Removes the spaces and nothing else: a label "Top score" would give "figureTopscore".
    // Rewording a label therefore changes the name its control is found by.
    return QStringLiteral("figure") + QString(label).remove(u' ');
}

// A table of texts to read: not edited, its rows selected whole; Tab goes on
// from it to the next control while the arrows move within it.
QTableWidget* textTable(const QString& objectName, const QString& accessibleName, QWidget* parent)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(objectName);
    table->setAccessibleName(accessibleName);
    table->verticalHeader()->hide();
    // One and a half text lines plus two pixels, in whole numbers: a font height of 17 gives 51 /
    // 2 + 2 = 27.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() * 3 / 2 + 2);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    // The starting mode for every column; createControls() changes it for the two columns of the
    // assignment table that are sized by hand.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

// The heading above a table, which names it and takes the focus to it with
// its access key.
QLabel* tableHeading(const QString& text, QTableWidget* table, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    heading->setBuddy(table);
    return heading;
}

// Puts the rows' texts into the table, each cell left-aligned in
// `leftColumns` (names) and right-aligned elsewhere (figures).
void setRows(QTableWidget& table, const std::vector<QStringList>& rows,
             std::initializer_list<int> leftColumns)
{
    // Shrinking the count deletes the surplus rows with their items, and growing it adds rows
    // without items, which is why each cell is tested below. The column count is the caller's to
    // set first.
    table.setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        const QStringList& cells = rows[size_t(row)];
        for (int column = 0; column < int(cells.size()); ++column) {
            QTableWidgetItem* item = table.item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                table.setItem(row, column, item);
            }
            item->setText(cells[column]);
            const bool left =
                std::find(leftColumns.begin(), leftColumns.end(), column) != leftColumns.end();
            item->setTextAlignment(left ? Qt::AlignLeft | Qt::AlignVCenter
                                        : Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

} // namespace

// Both references are kept, not copied, so the sheet document and its figures must outlive the
// window.
StatisticsWindow::StatisticsWindow(const SheetDocument& document, const SheetFigures& figures,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(document), m_figures(figures)
{
    setObjectName(QStringLiteral("frmStatistics"));
    createControls();
    refresh();
    // Room for the charts and a dozen assignment rows, more with a larger
    // font, within the screen; the figures scroll where the screen is too
    // small for them.
    const QSize wanted = sizeHint().expandedTo(QSize(900, 680));
    // The screen has the last word over the 900 x 680 minimum: on 1000 x 700 available pixels the
    // limit is 950 x 665, so the height becomes 665.
    resize(wanted.boundedTo(screen()->availableGeometry().size() * 0.95));
}

StatisticsWindow::~StatisticsWindow() = default;

void StatisticsWindow::createControls()
{
    // Everything above the buttons scrolls when the window is smaller than
    // its figures at their size (a large font on a small screen).
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);

    m_heading = new QLabel(content);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    m_heading->setFont(headingFont);
    layout->addWidget(m_heading);

    // Each class figure: its name small above its value.
    auto* figuresGrid = new QGridLayout;
    figuresGrid->setHorizontalSpacing(fontMetrics().averageCharWidth() * 2);
    // Empty statistics will do here because just the names are read. The values are filled in
    // later by position, so classFigures() must give the same entries in the same order whatever
    // the statistics.
    const auto names = StatisticsText::classFigures(ClassStatistics());
    for (int i = 0; i < int(names.size()); ++i) {
        auto* name = new QLabel(names[i].first, content);
        m_figureNames.push_back(name);
        auto* value = new QLabel(content);
        value->setObjectName(objectNameOf(names[i].first));
        QFont valueFont = value->font();
        valueFont.setBold(true);
        valueFont.setPointSizeF(valueFont.pointSizeF() * 1.2);
        value->setFont(valueFont);
        name->setBuddy(value);
        value->setAccessibleName(names[i].first);
        figuresGrid->addWidget(name, 0, i);
        figuresGrid->addWidget(value, 1, i);
        m_figureValues.push_back(value);
    }
    layout->addLayout(figuresGrid);
    // Has to come after the loop, as it recolours the labels gathered in m_figureNames.
    showCaptionColours();

    m_charts = new ClassChartsView(content);
    // The stretch factors 5, 6 and 4 share out spare height among the charts, the assignments and
    // the students; with the students hidden, it is split 5 to 6.
    layout->addWidget(m_charts, 5);

    // Under a grading policy with categories: each category's figures.
    m_categories = textTable(QStringLiteral("categories"), QStringLiteral("Categories"), content);
    m_categories->setColumnCount(int(StatisticsText::categoryHeads().size()));
    m_categories->setHorizontalHeaderLabels(StatisticsText::categoryHeads());
    // No bar is needed because showPolicyTables() fixes the height to the whole content: a head of
    // 24, three rows of 26 and a frame of 1 make 24 + 78 + 2 = 104 pixels.
    m_categories->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_categoriesHeading = tableHeading(QStringLiteral("&Categories"), m_categories, content);
    layout->addWidget(m_categoriesHeading);
    layout->addWidget(m_categories);

    QStringList heads = StatisticsText::assignmentHeads();
    heads << QStringLiteral("Spread (% of value)");
    m_table = textTable(QStringLiteral("assignments"), QStringLiteral("Assignments"), content);
    m_table->setColumnCount(int(heads.size()));
    m_table->setHorizontalHeaderLabels(heads);
    m_table->setItemDelegateForColumn(boxPlotColumn, new BoxPlotDelegate(*this));
    QHeaderView* header = m_table->horizontalHeader();
    // The names and the plots take what room is left, never less than
    // their heads and names need (see showAssignments).
    header->setSectionResizeMode(1, QHeaderView::Interactive);
    // Sections in ResizeToContents mode cannot be given a width by code, so both columns leave
    // that mode for the resizeSection() calls in showAssignments().
    header->setSectionResizeMode(boxPlotColumn, QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("000.0")));
    layout->addWidget(m_table, 6);

    // Under a grading policy with categories: each student's percentage in
    // each category and the scores dropped.
    m_students =
        textTable(QStringLiteral("students"), QStringLiteral("Students by category"), content);
    m_studentsHeading = tableHeading(QStringLiteral("&Students by category"), m_students, content);
    layout->addWidget(m_studentsHeading);
    layout->addWidget(m_students, 4);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("figuresArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the content here; until this call it has no parent.
    m_scroll->setWidget(content);

    m_buttons = new QDialogButtonBox(this);
    QDialogButtonBox* buttons = m_buttons;
    QPushButton* save =
        buttons->addButton(QStringLiteral("Save Picture..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("cmdSavePicture"));
    QPushButton* print =
        buttons->addButton(QStringLiteral("Print..."), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("cmdPrint"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(save, &QPushButton::clicked, this, &StatisticsWindow::savePictureRequested);
    connect(print, &QPushButton::clicked, this, &StatisticsWindow::printRequested);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Escape as a QDialog does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_scroll);
    outer->addWidget(m_buttons);
    // The keys start in the table, as they always did.
    m_table->setFocus();
}

int StatisticsWindow::columnWidth(int column) const
{
    // A box plot gets room for a dozen characters at least.
    const int least = column == boxPlotColumn ? fontMetrics().averageCharWidth() * 12 : 0;
    // sizeHintForColumn() is public in QAbstractItemView but protected in the table classes, so it
    // is called through the base pointer.
    const QAbstractItemView* view = m_table;
    // The largest need wins: with characters 7 wide the plot column's floor is 84, but a head that
    // needs 130 makes it 130. The plot items hold no text, so their cells would ask for little.
    return std::max({least, m_table->horizontalHeader()->sectionSizeHint(column),
                     view->sizeHintForColumn(column)});
}

QSize StatisticsWindow::sizeHint() const
{
    // The figures whole, beside and under one another, with the buttons.
    QSize size = m_scroll->widget()->sizeHint();
    int tableWidth = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_table->columnCount(); ++column)
        tableWidth += columnWidth(column);
    // The table's own hint does not add up its columns, so their sum is compared with the
    // content's width and the larger kept.
    size.rwidth() = std::max(size.width(), tableWidth);
    const QMargins margins = layout()->contentsMargins();
    size += QSize(
        margins.left() + margins.right() + m_scroll->verticalScrollBar()->sizeHint().width(),
        margins.top() + margins.bottom() + layout()->spacing() + m_buttons->sizeHint().height());
    return size;
}

void StatisticsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Setting the captions' palettes sends this event to the labels, not to the window, so the
    // call does not come back here.
    if (event->type() == QEvent::PaletteChange)
        showCaptionColours();
}

void StatisticsWindow::showCaptionColours()
{
    // Lighter than the figures, in whatever colours the desktop gives.
    const QPalette colours = palette();
    const QColor muted =
        mutedTextColour(colours.color(QPalette::WindowText), colours.color(QPalette::Window));
    for (QLabel* name : m_figureNames) {
        // Works on a copy of the label's palette, so that its other colours stay as they are.
        QPalette captionColours = name->palette();
        captionColours.setColor(QPalette::WindowText, muted);
        name->setPalette(captionColours);
    }
}

void StatisticsWindow::refresh()
{
    // Comes first: the box scale and each of the show functions below read m_statistics, and a
    // repaint reads it through the delegate.
    m_statistics = computeStatistics(m_document.sheet, m_figures);
    m_boxScale = StatisticsCharts::boxScaleOf(m_statistics.assignments);
    // The window title prefers the file's name and the heading uses the sheet's own title. With
    // file title "algebra" and sheet title "Maths", the one ends in " - algebra" and the other in
    // ": Maths".
    const QString& sheetName =
        m_document.fileTitle.isEmpty() ? m_document.sheet.title() : m_document.fileTitle;
    setWindowTitle(sheetName.isEmpty()
                       ? StatisticsText::windowTitle
                       : StatisticsText::windowTitle + QStringLiteral(" - ") + sheetName);
    m_heading->setText(m_document.sheet.title().isEmpty()
                           ? StatisticsText::windowTitle
                           : StatisticsText::windowTitle + QStringLiteral(": ") +
                                 m_document.sheet.title());
    showClassFigures();
    showAssignments();
    showPolicyTables();
    m_charts->setStatistics(m_statistics.classFigures);
}

void StatisticsWindow::showClassFigures()
{
    // Matched to the labels by index, in the order createControls() made them.
    const auto figures = StatisticsText::classFigures(m_statistics.classFigures);
    for (size_t i = 0; i < m_figureValues.size(); ++i)
        m_figureValues[i]->setText(figures[qsizetype(i)].second);
}

void StatisticsWindow::showPolicyTables()
{
    const bool shown = m_figures.policy && !m_figures.policy->categories.empty();
    for (QWidget* part : std::initializer_list<QWidget*>{m_categoriesHeading, m_categories,
                                                         m_studentsHeading, m_students})
        part->setVisible(shown);
    // Leaves before the policy is dereferenced, as there may be none; the hidden tables keep their
    // old rows until a policy with categories comes back.
    if (!shown)
        return;
    const PolicyFigures& policy = *m_figures.policy;

    setRows(*m_categories, StatisticsText::categoryRows(m_statistics, policy), {0});
    m_categories->setCurrentItem(nullptr);
    // Every category shows, without a scroll bar of its own.
    m_categories->setFixedHeight(m_categories->horizontalHeader()->height() +
                                 m_categories->verticalHeader()->length() +
                                 2 * m_categories->frameWidth());

    const QStringList heads = StatisticsText::studentCategoryHeads(policy);
    // Set at every refresh, since the heads depend on the policy's categories and a changed policy
    // can add or remove columns.
    m_students->setColumnCount(int(heads.size()));
    m_students->setHorizontalHeaderLabels(heads);
    const GradeSheet& sheet = m_document.sheet;
    // The sheet and the figures can differ in length, and the shorter one decides: 30 students
    // with figures for 28 give 28 rows.
    const int students = std::min(sheet.studentCount(), int(m_figures.students.size()));
    std::vector<QStringList> rows;
    rows.reserve(size_t(students));
    for (int s = 0; s < students; ++s)
        rows.push_back(StatisticsText::studentCategoryRow(sheet, policy, s));
    // The dropped scores are words and stand in the last column, so that one is left-aligned too:
    // five heads give column 4. Without dropping, 0 merely repeats the name column.
    const int dropped = ReportText::dropsScores(policy) ? int(heads.size()) - 1 : 0;
    setRows(*m_students, rows, {0, dropped});
    m_students->setCurrentItem(nullptr);
}

void StatisticsWindow::showAssignments()
{
    const auto& assignments = m_statistics.assignments;
    std::vector<QStringList> rows;
    rows.reserve(assignments.size());
    for (const AssignmentStatistics& assignment : assignments)
        rows.push_back(StatisticsText::assignmentRow(assignment));
    setRows(*m_table, rows, {1});
    for (int row = 0; row < int(assignments.size()); ++row) {
        const AssignmentStatistics& assignment = assignments[size_t(row)];
        // The plot cell gets its own item, without text, to carry the tooltip and the spoken
        // description; a row just added has none yet.
        QTableWidgetItem* plot = m_table->item(row, boxPlotColumn);
        if (!plot) {
            plot = new QTableWidgetItem;
            m_table->setItem(row, boxPlotColumn, plot);
        }
        // The plot's five figures, for the eye and for the ear.
        const QString spread = StatisticsText::boxPlotLine(assignment);
        plot->setToolTip(spread);
        plot->setData(Qt::AccessibleTextRole, spread);
    }
    m_table->setCurrentItem(nullptr);
    QHeaderView* header = m_table->horizontalHeader();
    for (const int column : {1, boxPlotColumn}) {
        // Columns are widened but not narrowed here, so a width the user dragged survives a
        // refresh: with 120 needed, 200 stays and 90 becomes 120.
        const int needed = columnWidth(column);
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
    // The plots are drawn from the window's statistics, not from the items, so the view cannot
    // tell by itself that they changed.
    m_table->viewport()->update();
}

QImage StatisticsWindow::chartsPicture() const
{
    // Uses the view's present size, pixel ratio and font, so the picture changes with the window;
    // the date is taken at the moment of the call.
    return StatisticsCharts::classChartsImage(m_statistics.classFigures, m_charts->size(),
                                              m_charts->devicePixelRatioF(), m_charts->font(),
                                              StatisticsText::pictureCaption(sheetName(m_document),
                                                                             QDate::currentDate(),
                                                                             QLocale::system()));
}

QByteArray StatisticsWindow::chartsPng() const
{
    QByteArray bytes;
    // The buffer writes straight into `bytes`, which is declared first so that it outlives the
    // buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    chartsPicture().save(&buffer, "PNG");
    return bytes;
}
