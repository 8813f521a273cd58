#include "StatisticsWindow.h"

#include "StatisticsText.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int boxPlotColumn = 13; // after the thirteen columns of figures

// The box plot of a row's assignment in the last column.
class BoxPlotDelegate : public QStyledItemDelegate
{
public:
    explicit BoxPlotDelegate(const StatisticsWindow& window)
        : QStyledItemDelegate(const_cast<StatisticsWindow*>(&window)), m_window(window)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, QModelIndex());
        const auto& assignments = m_window.statistics().assignments;
        if (index.row() < 0 || size_t(index.row()) >= assignments.size())
            return;
        const qreal margin = option.rect.height() * 0.15;
        StatisticsCharts::drawBoxPlot(
            *painter, QRectF(option.rect).adjusted(margin * 2, margin, -margin * 2, -margin),
            assignments[size_t(index.row())], m_window.boxScale(), option.font);
    }

private:
    const StatisticsWindow& m_window;
};

QString objectNameOf(const QString& label)
{
    return QStringLiteral("figure") + QString(label).remove(u' ');
}

} // namespace

// The two charts side by side on white, as large as the window lets them be.
class StatisticsWindow::ChartsView : public QWidget
{
public:
    explicit ChartsView(const StatisticsWindow& window, QWidget* parent)
        : QWidget(parent), m_window(window)
    {
        setMinimumHeight(fontMetrics().height() * 11);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const qreal margin = StatisticsCharts::pictureMargin;
        StatisticsCharts::drawClassCharts(painter,
                                          QRectF(rect()).adjusted(margin, margin, -margin, -margin),
                                          m_window.statistics().classFigures, font());
    }

private:
    const StatisticsWindow& m_window;
};

StatisticsWindow::StatisticsWindow(const SheetDocument& document, const SheetFigures& figures,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(document), m_figures(figures)
{
    setObjectName(QStringLiteral("frmStatistics"));
    createControls();
    // Room for the charts and a dozen assignment rows, within the screen.
    const QSize available = screen()->availableGeometry().size();
    resize(QSize(900, 680).boundedTo(available * 0.95));
    refresh();
}

StatisticsWindow::~StatisticsWindow() = default;

void StatisticsWindow::createControls()
{
    auto* layout = new QVBoxLayout(this);

    m_heading = new QLabel(this);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    m_heading->setFont(headingFont);
    layout->addWidget(m_heading);

    // Each class figure: its name small above its value.
    auto* figuresGrid = new QGridLayout;
    const auto names = StatisticsText::classFigures(ClassStatistics());
    for (int i = 0; i < int(names.size()); ++i) {
        auto* name = new QLabel(names[i].first, this);
        QPalette muted = name->palette();
        muted.setColor(QPalette::WindowText, QColor(90, 90, 90));
        name->setPalette(muted);
        auto* value = new QLabel(this);
        value->setObjectName(objectNameOf(names[i].first));
        QFont valueFont = value->font();
        valueFont.setBold(true);
        valueFont.setPointSizeF(valueFont.pointSizeF() * 1.2);
        value->setFont(valueFont);
        figuresGrid->addWidget(name, 0, i);
        figuresGrid->addWidget(value, 1, i);
        m_figureValues.push_back(value);
    }
    layout->addLayout(figuresGrid);

    m_charts = new ChartsView(*this, this);
    m_charts->setObjectName(QStringLiteral("charts"));
    layout->addWidget(m_charts, 5);

    QStringList heads = StatisticsText::assignmentHeads();
    heads << QStringLiteral("Spread (% of value)");
    m_table = new QTableWidget(0, int(heads.size()), this);
    m_table->setObjectName(QStringLiteral("assignments"));
    m_table->setHorizontalHeaderLabels(heads);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2 + 2);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setItemDelegateForColumn(boxPlotColumn, new BoxPlotDelegate(*this));
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Interactive);
    header->setSectionResizeMode(boxPlotColumn, QHeaderView::Stretch);
    header->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("000.0")));
    layout->addWidget(m_table, 6);

    auto* buttons = new QDialogButtonBox(this);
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
    layout->addWidget(buttons);
}

void StatisticsWindow::refresh()
{
    m_statistics = computeStatistics(m_document.sheet, m_figures);
    m_boxScale = StatisticsCharts::boxScaleOf(m_statistics.assignments);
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
    m_charts->update();
}

void StatisticsWindow::showClassFigures()
{
    const auto figures = StatisticsText::classFigures(m_statistics.classFigures);
    for (size_t i = 0; i < m_figureValues.size(); ++i)
        m_figureValues[i]->setText(figures[qsizetype(i)].second);
}

void StatisticsWindow::showAssignments()
{
    const auto& assignments = m_statistics.assignments;
    m_table->setRowCount(int(assignments.size()));
    for (int row = 0; row < int(assignments.size()); ++row) {
        const AssignmentStatistics& assignment = assignments[size_t(row)];
        const QStringList cells = StatisticsText::assignmentRow(assignment);
        for (int column = 0; column < int(cells.size()); ++column) {
            QTableWidgetItem* item = m_table->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                m_table->setItem(row, column, item);
            }
            item->setText(cells[column]);
            item->setTextAlignment(column == 1 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
        }
        QTableWidgetItem* plot = m_table->item(row, boxPlotColumn);
        if (!plot) {
            plot = new QTableWidgetItem;
            m_table->setItem(row, boxPlotColumn, plot);
        }
        plot->setToolTip(StatisticsText::boxPlotLine(assignment));
    }
    m_table->setCurrentItem(nullptr);
    m_table->viewport()->update();
}

QImage StatisticsWindow::chartsPicture() const
{
    return StatisticsCharts::classChartsImage(m_statistics.classFigures, m_charts->size(),
                                              m_charts->devicePixelRatioF(), m_charts->font(),
                                              StatisticsText::pictureCaption(sheetName(m_document),
                                                                             QDate::currentDate(),
                                                                             QLocale::system()));
}

QByteArray StatisticsWindow::chartsPng() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    chartsPicture().save(&buffer, "PNG");
    return bytes;
}
