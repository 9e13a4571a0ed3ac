#pragma once

#include "EditorWindow.h"

#include <QList>
#include <QPoint>

#include <optional>

class QLineEdit;
class QPushButton;
class SoundPlayer;
class StarRow;

// The dialog in which the user types one pro or con reason and rates it from
// 1 to 10 by moving the pointer over a row of ten stars, or with the keys
// of the focused star row. Save stores the
// reason in the decision whose ID Globals::EditRecNo holds and commits; the
// window that showed the dialog then refreshes its list through Saved.
class ReasonWindow : public EditorWindow
{
    Q_OBJECT

public:
    explicit ReasonWindow(SoundPlayer &sound, QWidget *parent = nullptr);

    // Lights stars 1…n and makes n the rating, without a sound; an n outside
    // 1…10 becomes 1.
    void SetRating(int n);
    // Lights no star: the reason being edited has no rating yet, and Save
    // waits for one.
    void SetNoRating();
    // The pointer entered the star with this name ("r1"…"r10").
    void HandleRatings(const QString &name);
    // The rating Save would store, as its text.
    QString Rating() const;

    // True: the reason belongs to the pro side; false: to the con side.
    bool Pro = true;
    // The reason being edited as the list showed it; both empty for a new
    // one. A stored reason may have no rating: it is edited all the same.
    QString BeforeEditReason;
    QString BeforeEditRating;

    QList<QLabel *> Stars;       // r1…r10
    QList<QLabel *> StarNumbers; // Label4…Label13
    // Rates from the keyboard; in the tab order before edReason.
    StarRow *starRow = nullptr;
    QLineEdit *edReason = nullptr;
    QLabel *lblRating = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

Q_SIGNALS:
    // The reason was written to the `pro` side and committed; emitted just
    // before the dialog closes, so that side's list can be refilled.
    void Saved(bool pro);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool EditMode() const;
    void Activate();
    void DrawRating(int k);
    void btnOK_Action();

    SoundPlayer &mSound;
    // Where the pointer rested when the dialog appeared. A star that appears
    // under it is entered without any movement, which picks no rating.
    std::optional<QPoint> mPointerAtOpening;
};
