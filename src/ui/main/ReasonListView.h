#pragma once

#include <QPixmap>
#include <QTreeWidget>

class ReasonRow;
class ThemeColors;

// The pro or the con list of the main window: tall painted rows (reason in
// bold, rating line below, a tick or a cross at the left), several rows
// selectable, sorted by rating with the highest first.
class ReasonListView : public QTreeWidget
{
    Q_OBJECT

public:
    ReasonListView(ThemeColors &theme, const QPixmap &rowPicture, QWidget *parent = nullptr);

    static constexpr int RowHeight = 48;

    int RowCount() const;
    ReasonRow *Row(int row) const;
    QString Cell(int row, int column) const;
    bool IsSelected(int row) const;
    // Index of the first selected row in list order, -1 when none.
    int SelectedIndex() const;
    int SelectedCount() const;

    // Adds a row at the end (the caller sorts afterwards).
    void AddRow(const QString &reason, const QString &rating, const QString &decisionId);
    void RemoveRow(int row);
    void RemoveAllRows();
    // Highest rating first; the order of equal ratings is kept.
    void SortRows();
    // Selects exactly this row and scrolls it to the top as far as the list can scroll.
    void SelectOnly(int row);

    // The list's part of the menu-enabling step: asks the window for a
    // command-state pass.
    void EnableMenuItems();

Q_SIGNALS:
    void DoubleClick();
    void MenuEnablingRequested();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPixmap mRowPicture;
};
