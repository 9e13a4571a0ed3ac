#pragma once

#include <QPointer>
#include <QWidget>

class DecisionsOverviewFilter;
class DecisionsOverviewModel;
class DecisionsOverviewSource;
class MainWindow;
class QLineEdit;
class QModelIndex;
class QTableView;

// Every decision at a glance, beside the main window: a filter field over a
// sortable table of the decisions with their verdicts. Choosing a row
// (Return or a double-click) selects that decision in the main window and
// brings it to the front. There is one at a time; it goes when closed.
class DecisionsOverviewWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows the window, made when there is none, and raises it.
    static DecisionsOverviewWindow *ShowFor(MainWindow *mainWindow);
    // The open window, or null.
    static DecisionsOverviewWindow *Instance();

    explicit DecisionsOverviewWindow(MainWindow *mainWindow);
    ~DecisionsOverviewWindow() override;

    DecisionsOverviewModel *Model() const { return mModel; }
    DecisionsOverviewFilter *Filter() const { return mFilter; }
    DecisionsOverviewSource *Source() const { return mSource; }
    QLineEdit *FilterField() const { return mFilterField; }
    QTableView *Table() const { return mTable; }

    // Reads every decision again: after the decisions were replaced as a
    // whole (an import, a restore).
    void Reload();
    // The day each decision last changed (see DecisionsOverviewModel).
    void SetLastChanged(const QHash<qint64, QDate> &days);

    // Selects the decision of a row of the table as shown in the main window
    // and brings that to the front.
    void Choose(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QPointer<MainWindow> mMainWindow;
    DecisionsOverviewModel *mModel = nullptr;
    DecisionsOverviewFilter *mFilter = nullptr;
    DecisionsOverviewSource *mSource = nullptr;
    QLineEdit *mFilterField = nullptr;
    QTableView *mTable = nullptr;
};
