/*
 * Answers Qt's accessibility queries for the score grid through one table interface and many small
 * part interfaces for its cells and headers. A query enters at the table, which looks the part up
 * by position or makes and registers it, and the part then reads its text and place from the grid
 * on that call. Changes run the other way: the functions at the end find the table through Qt and
 * send events for it or its parts. Parts hold a reference to their table, so the table deletes
 * them on a reset and before it goes away itself.
 */
#include "GridAccessible.h"

#include "ScoreGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace {

// Table and part need each other: a part keeps a reference to its table, and the table makes the
// parts.
class GridTableAccessible;

// "1 student", "30 students".
QString counted(int count, const QString& thing)
{
    // Only 1 takes the singular, so 0 gives "0 students".
    return QString::number(count) + u' ' + thing + (count == 1 ? QString() : QStringLiteral("s"));
}

// A cell, a row header or a column header of the table. It reads its text
// and place from the grid each time it is asked, and remembers the text it
// last reported, so that a change can be announced.
class GridPartAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface
{
public:
    // Says which coordinates count: a cell uses both, a row header has column -1 and a column
    // header has row -1.
    enum class Kind { Cell, RowHeader, ColumnHeader };

    GridPartAccessible(const GridTableAccessible& table, Kind kind, int row, int column);

    bool isValid() const override;
    // No QObject stands behind a part, so events about one are built from the interface and Qt
    // finds it again by its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // The text now; true when it differs from the one last reported.
    bool textChanged();

private:
    ScoreGrid* grid() const;
    QString currentText() const;
    bool isFocusable() const;
    bool isCursorCell() const;

    // Stays valid because the table's destructor deletes the parts it made.
    const GridTableAccessible& m_table;
    Kind m_kind;
    int m_row;
    int m_column;
    // Written only by textChanged(). The table calls that once when it makes the part, so later
    // comparisons start from the text of that moment.
    QString m_reported;
};

class GridTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // Records the shape at construction, so that the first announceChange() can already tell a
    // reshaped sheet from one with new contents.
    explicit GridTableAccessible(ScoreGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Table), m_rows(grid->table().rowCount()),
          m_columns(grid->table().columnCount())
    {
    }
    // The parts are registered with Qt and would outlive the table, each with a dangling reference
    // to it, if they were not deleted here.
    ~GridTableAccessible() override { forgetParts(); }

    // The constructor accepts nothing but a ScoreGrid, which is what allows the static cast. Once
    // the widget is gone this gives null, so parts ask isValid() of the table first.
    ScoreGrid* grid() const { return static_cast<ScoreGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the exact base matters: the result travels as a void pointer, and with
        // several base classes each one has its own address inside the object.
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // A description set on the widget wins. Otherwise the size is told, as in "30 students, 1
        // assignment", without counting the averages rows or the figure columns.
        if (t == QAccessible::Description && grid()->accessibleDescription().isEmpty()) {
            const GridTable table = grid()->table();
            return counted(table.studentRows(), QStringLiteral("student")) + QStringLiteral(", ") +
                   counted(table.assignmentColumns(), QStringLiteral("assignment"));
        }
        return QAccessibleWidget::text(t);
    }

    // The cells, row by row.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        // With 3 assignments and 5 figures there are 8 columns, so index 10 is row 1, column 2.
        // Headers are not among the children.
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columns, index % columns);
    }
    // The inverse of child(): row 1, column 2 of 8 columns gives 10. Headers, and cells that
    // belong to another table, give -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->role() != QAccessible::Cell)
            return -1;
        // tableCellInterface() is not a const method, hence the cast; nothing is changed through
        // it.
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!cell || cell->table() != this)
            return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    // The point comes in screen coordinates and is mapped into the grid before it is compared with
    // the cell rectangles.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Only the shown cells are under a point: the shown students and
        // the averages rows, the shown assignments and the figures.
        ScoreGrid* g = grid();
        const QPoint local = g->mapFromGlobal(QPoint(x, y));
        const GridTable table = g->table();
        const GridView view = g->view();
        // The view counts from 1 and the table from 0, so a top student of 5 starts at row 4. A
        // view still at 0 starts at -1, and a short sheet ends before the page does; the range
        // test in the search below drops such rows. An averages row may be listed twice, which is
        // harmless since the first hit returns.
        std::vector<int> rows;
        for (int r = view.topStudent - 1; r < view.topStudent - 1 + GridLayout::rowCount; ++r)
            rows.push_back(r);
        for (int r = table.studentRows(); r < table.rowCount(); ++r)
            rows.push_back(r);
        std::vector<int> columns;
        for (int c = view.leftAssignment - 1;
             c < view.leftAssignment - 1 + g->gridLayout().visibleColumns(); ++c)
            columns.push_back(c);
        for (int c = table.assignmentColumns(); c < table.columnCount(); ++c)
            columns.push_back(c);
        // The range test stands before isCellShown() and cellRect(), so neither is asked about a
        // cell outside the table.
        for (const int row : rows) {
            for (const int column : columns) {
                if (row >= 0 && column >= 0 && row < table.rowCount() &&
                    column < table.columnCount() && g->isCellShown(row, column) &&
                    g->cellRect(row, column).contains(local))
                    return cellAt(row, column);
            }
        }
        return nullptr;
    }
    // Null while the grid lacks the focus, even though the cursor still has a cell then.
    QAccessibleInterface* focusChild() const override
    {
        const auto cell = grid()->cursorCell();
        if (!grid()->hasFocus() || !cell)
            return nullptr;
        return cellAt(cell->first, cell->second);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override
    {
        QLabel* label = grid()->captionLabel();
        return label ? QAccessible::queryAccessibleInterface(label) : nullptr;
    }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        // The key packs the row into the upper 32 bits and the column into the lower 32, so no two
        // cells share one: row 2, column 3 gives 2 * 4294967296 + 3 = 8589934595.
        return part(m_cells, GridPartAccessible::Kind::Cell, row, column,
                    quint64(row) << 32 | quint32(column));
    }
    // Vertical asks for a row's header and Horizontal for a column's. The coordinate that does not
    // apply is passed as -1, and an index outside the table gives null.
    QAccessibleInterface* header(Qt::Orientation orientation, int index) const
    {
        if (orientation == Qt::Vertical)
            return index < 0 || index >= rowCount()
                       ? nullptr
                       : part(m_rowHeaders, GridPartAccessible::Kind::RowHeader, index, -1,
                              quint64(index));
        return index < 0 || index >= columnCount()
                   ? nullptr
                   : part(m_columnHeaders, GridPartAccessible::Kind::ColumnHeader, -1, index,
                          quint64(index));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        return grid()->table().columnHeader(column);
    }
    QString rowDescription(int row) const override { return grid()->table().rowHeader(row); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return grid()->table().columnCount(); }
    int rowCount() const override { return grid()->table().rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Qt calls this from updateAccessibility() when a table model event is sent, including the one
    // from announceChange(). Parts survive a plain data change because they read the grid afresh,
    // but after a reset their positions may mean something else.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            forgetParts();
    }

    void announceChange()
    {
        const GridTable table = grid()->table();
        // Compared before the stored shape is overwritten; the other order would never see a
        // reshape.
        const bool reshaped = table.rowCount() != m_rows || table.columnCount() != m_columns;
        m_rows = table.rowCount();
        m_columns = table.columnCount();
        QAccessibleTableModelChangeEvent change(
            grid(), reshaped ? QAccessibleTableModelChangeEvent::ModelReset
                             : QAccessibleTableModelChangeEvent::DataChanged);
        // The range spans the whole table, since it is not known here which cells changed. It is
        // never empty: without students or assignments the averages rows and figures still give
        // last row 1 and last column 4.
        if (!reshaped) {
            change.setFirstRow(0);
            change.setFirstColumn(0);
            change.setLastRow(m_rows - 1);
            change.setLastColumn(m_columns - 1);
        }
        // For a reset this call comes back through modelChange(), so the parts are already deleted
        // when it returns.
        QAccessible::updateAccessibility(&change);
        // After a reset there are no earlier texts left to compare with.
        if (reshaped)
            return;
        for (const auto* parts : {&m_rowHeaders, &m_columnHeaders, &m_cells}) {
            for (const QAccessible::Id id : *parts) {
                // The ids come only from part(), so whatever is found is a GridPartAccessible. The
                // lookup gives null for an id Qt no longer knows.
                auto* part = static_cast<GridPartAccessible*>(QAccessible::accessibleInterface(id));
                // textChanged() also stores the new text, so one change is announced once and not
                // again at the next sheet change.
                if (part && part->textChanged()) {
                    QAccessibleEvent event(part, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&event);
                }
            }
        }
    }

private:
    // Gives the registered part for a key, or makes it on first request. Callers check the range
    // beforehand; nothing is checked here.
    QAccessibleInterface* part(QHash<quint64, QAccessible::Id>& parts,
                               GridPartAccessible::Kind kind, int row, int column,
                               quint64 key) const
    {
        if (const auto known = parts.constFind(key); known != parts.cend())
            return QAccessible::accessibleInterface(*known);
        auto* made = new GridPartAccessible(*this, kind, row, column);
        // Called for its side effect. Without it the remembered text would be empty, and the next
        // sheet change would announce a new name for a part whose text had stayed the same.
        made->textChanged(); // what it reports from now on
        // Registration hands the object to Qt's cache, so only the id is kept here and deletion
        // has to go through Qt.
        parts.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Deletes the interfaces themselves, so pointers obtained earlier from cellAt() or header()
    // must not be used after this call.
    void forgetParts()
    {
        for (auto* parts : {&m_cells, &m_rowHeaders, &m_columnHeaders}) {
            // The const view keeps the loop from detaching the hash, which would copy it if its
            // data were shared.
            for (const QAccessible::Id id : std::as_const(*parts))
                QAccessible::deleteAccessibleInterface(id);
            parts->clear();
        }
    }

    // Mutable because the const lookups cellAt() and header() fill these on demand. Cells are
    // keyed by row and column together, headers by their index alone.
    mutable QHash<quint64, QAccessible::Id> m_cells;
    mutable QHash<quint64, QAccessible::Id> m_rowHeaders;
    mutable QHash<quint64, QAccessible::Id> m_columnHeaders;
    int m_rows; // the shape the parts were made for
    int m_columns;
};

GridPartAccessible::GridPartAccessible(const GridTableAccessible& table, Kind kind, int row,
                                       int column)
    : m_table(table), m_kind(kind), m_row(row), m_column(column)
{
}

ScoreGrid* GridPartAccessible::grid() const
{
    return m_table.grid();
}

bool GridPartAccessible::isValid() const
{
    // Has to come first: the grid is used right after, and it is gone when the table is no longer
    // valid.
    if (!m_table.isValid())
        return false;
    const GridTable table = grid()->table();
    // A column header carries row -1, which would fail the range test, so its row is left out; the
    // same goes for a row header's column.
    const bool rowOk = m_kind == Kind::ColumnHeader || (m_row >= 0 && m_row < table.rowCount());
    const bool columnOk =
        m_kind == Kind::RowHeader || (m_column >= 0 && m_column < table.columnCount());
    return rowOk && columnOk;
}

QWindow* GridPartAccessible::window() const
{
    return m_table.window();
}

QAccessibleInterface* GridPartAccessible::parent() const
{
    // Headers name the table as their parent too, although the table lists only cells as its
    // children. The cast is there because Qt's signature returns a non-const pointer.
    return const_cast<GridTableAccessible*>(&m_table);
}

QAccessibleInterface* GridPartAccessible::table() const
{
    return parent();
}

QString GridPartAccessible::currentText() const
{
    const GridTable table = grid()->table();
    switch (m_kind) {
    case Kind::Cell:
        return table.cellText(m_row, m_column);
    case Kind::RowHeader:
        return table.rowHeader(m_row);
    case Kind::ColumnHeader:
        return table.columnHeader(m_column);
    }
    return QString();
}

bool GridPartAccessible::textChanged()
{
    // A part that has lost its place counts as having empty text, so the grid is not read for it.
    const QString text = isValid() ? currentText() : QString();
    if (text == m_reported)
        return false;
    m_reported = text;
    return true;
}

QString GridPartAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    // A cell gives its text both as name and as value, a header only as name. Other kinds of text,
    // such as a description, are empty.
    if (t == QAccessible::Name || (t == QAccessible::Value && m_kind == Kind::Cell))
        return currentText();
    return QString();
}

QRect GridPartAccessible::rect() const
{
    if (!isValid())
        return QRect();
    ScoreGrid* g = grid();
    QRect local;
    switch (m_kind) {
    case Kind::Cell:
        local = g->cellRect(m_row, m_column);
        break;
    case Kind::RowHeader:
        local = g->rowHeaderRect(m_row);
        break;
    case Kind::ColumnHeader:
        local = g->columnHeaderRect(m_column);
        break;
    }
    // Only the corner needs mapping to the screen; the size is the same in both coordinate
    // systems.
    return QRect(g->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role GridPartAccessible::role() const
{
    switch (m_kind) {
    case Kind::Cell:
        return QAccessible::Cell;
    case Kind::RowHeader:
        return QAccessible::RowHeader;
    case Kind::ColumnHeader:
        return QAccessible::ColumnHeader;
    }
    return QAccessible::Cell;
}

bool GridPartAccessible::isFocusable() const
{
    // The cursor stands on the students' scores and the four drawn figures.
    const GridTable table = grid()->table();
    // With 30 students and 10 assignments these are rows 0 to 29 and columns 0 to 13. Rank in
    // column 14 and both averages rows are left out.
    return m_kind == Kind::Cell && m_row < table.studentRows() &&
           m_column < table.assignmentColumns() + GridCursor::drawnFigures;
}

// Compares positions only; state() adds the question whether the grid has the focus.
bool GridPartAccessible::isCursorCell() const
{
    const auto cell = grid()->cursorCell();
    return m_kind == Kind::Cell && cell && cell->first == m_row && cell->second == m_column;
}

QAccessible::State GridPartAccessible::state() const
{
    QAccessible::State state;
    // An invalid part reports nothing else, because the flags below need a cell that exists.
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    ScoreGrid* g = grid();
    if (m_kind == Kind::Cell) {
        state.focusable = isFocusable();
        state.focused = g->hasFocus() && isCursorCell();
        // Only a student's score under an assignment can be typed; figures and averages are
        // read-only.
        state.readOnly = !g->table().isScoreCell(m_row, m_column);
        state.editable = !state.readOnly;
        state.offscreen = !g->isCellShown(m_row, m_column);
    }
    return state;
}

void* GridPartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Headers inherit the cell and action interfaces but do not offer them. This is also why
    // indexOfChild() can rely on getting a cell here.
    if (type == QAccessible::TableCellInterface && m_kind == Kind::Cell)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface && m_kind == Kind::Cell)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QList<QAccessibleInterface*> GridPartAccessible::columnHeaderCells() const
{
    // On a row header the column is -1, so the lookup gives null and the list stays empty.
    QAccessibleInterface* header = m_table.header(Qt::Horizontal, m_column);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> GridPartAccessible::rowHeaderCells() const
{
    QAccessibleInterface* header = m_table.header(Qt::Vertical, m_row);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QStringList GridPartAccessible::actionNames() const
{
    // A score cell offers focus and press, one of the four drawn figures only focus, and rank or
    // an averages cell nothing.
    if (!isValid() || !isFocusable())
        return {};
    QStringList names{setFocusAction()};
    if (grid()->table().isScoreCell(m_row, m_column))
        names << pressAction();
    return names;
}

void GridPartAccessible::doAction(const QString& actionName)
{
    if (!isValid())
        return;
    // Action names other than these two have no effect.
    if (actionName == setFocusAction())
        grid()->focusCell(m_row, m_column);
    else if (actionName == pressAction())
        grid()->editCell(m_row, m_column);
}

QStringList GridPartAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Return")};
    return {};
}

// Gives null while accessibility is inactive, so ordinary use builds no interfaces. Otherwise Qt
// returns the grid's interface, making it on the first query, and the dynamic cast gives null if
// that is of another type.
GridTableAccessible* tableOf(ScoreGrid& grid)
{
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<GridTableAccessible*>(QAccessible::queryAccessibleInterface(&grid));
}

} // namespace

namespace GridAccessible {

QAccessibleInterface* create(ScoreGrid* grid)
{
    return new GridTableAccessible(grid);
}

void announceCursor(ScoreGrid& grid)
{
    GridTableAccessible* table = tableOf(grid);
    const auto cell = grid.cursorCell();
    if (!table || !cell)
        return;
    // cellAt() makes the part if nobody has asked for it yet, so the focus event has an interface
    // to point to.
    if (QAccessibleInterface* focused = table->cellAt(cell->first, cell->second)) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void announceSheetChange(ScoreGrid& grid)
{
    if (GridTableAccessible* table = tableOf(grid))
        table->announceChange();
}

} // namespace GridAccessible
