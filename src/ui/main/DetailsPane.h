#pragma once

#include <QWidget>

class BalanceBar;
class NotesView;
class QFrame;
class QLabel;

// The main window's optional pane under the verdict line: the selected
// decision's pro and con star totals as numbers and as a balance bar, and
// its notes, which open the decision editor when clicked.
class DetailsPane : public QWidget
{
    Q_OBJECT

public:
    explicit DetailsPane(QWidget *parent = nullptr);

    // The totals and notes of the selected decision; without one the pane
    // shows nothing but an empty bar.
    void Show(bool decisionSelected, qint64 pros, qint64 cons, const QString &notes);
    // The height the pane needs at its font for all it shows.
    int PreferredHeight() const;

    // Places the parts for the pane's size at once: a hidden window's
    // widgets see no resize event until they are shown.
    void LayoutParts();

    // One side's total in words ("Pros: 24 stars").
    static QString TotalText(bool pro, qint64 stars);

    QFrame *Separator = nullptr;
    QLabel *lblProTotal = nullptr;
    QLabel *lblConTotal = nullptr;
    BalanceBar *Balance = nullptr;
    NotesView *Notes = nullptr;

Q_SIGNALS:
    // The notes were clicked or activated from the keyboard.
    void EditRequested();
    // A font change made the pane need another height.
    void PreferredHeightChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int totalsHeight() const;
};
