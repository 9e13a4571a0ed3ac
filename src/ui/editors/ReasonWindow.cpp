#include "ReasonWindow.h"

#include "StarRow.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/ReasonList.h"
#include "storage/SupMisc.h"
#include "storage/SupPrefs.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/controls/SoundPlayer.h"
#include "ui/dialogs/Messages.h"
#include "ui/dialogs/TextFit.h"
#include "ui/style/Colours.h"
#include "ui/style/Pictures.h"

#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <limits>

namespace {

constexpr int StarCount = 10;
constexpr int StarsLeft = 85;
// Each star is 25 pixels wide and the next starts 24 pixels on, so
// neighbours share one column of pixels.
constexpr int StarStep = 24;

} // namespace

ReasonWindow::ReasonWindow(SoundPlayer &sound, QWidget *parent)
    : EditorWindow(427, 178, parent)
    , mSound(sound)
{
    setObjectName(QStringLiteral("ReasonWindow"));
    AddTitleAndPicture();
    AddLabel(QStringLiteral("Label3"), tr("Rating"), {20, 46, 57, 20});

    // Made before the stars, so that they lie on top of it and the pointer
    // reaches them; only its focus frame shows around them.
    starRow = new StarRow(this);
    starRow->setGeometry(StarsLeft - 2, 44, StarStep * (StarCount - 1) + 25 + 4, 28);
    connect(starRow, &StarRow::StarChosen, this,
            [this](int star) { HandleRatings(QStringLiteral("r%1").arg(star)); });

    QFont small = font();
    small.setPixelSize(11);
    for (int n = 1; n <= StarCount; ++n) {
        const int left = StarsLeft + StarStep * (n - 1);
        auto *star = new QLabel(this);
        star->setObjectName(QStringLiteral("r%1").arg(n));
        star->setGeometry(left, 46, 25, 25);
        star->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        star->setFocusPolicy(Qt::NoFocus);
        star->setPixmap(Pictures::FavoriteOff());
        star->installEventFilter(this);
        Stars.append(star);

        QLabel *number =
            AddLabel(QStringLiteral("Label%1").arg(n + 3), QString::number(n), {left, 72, 25, 16});
        number->setFont(small);
        number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Colours::Apply(number, Colours::Role::StarNumber);
        StarNumbers.append(number);
    }

    AddLabel(QStringLiteral("Label2"), tr("Reason"), {20, 96, 57, 20});

    edReason = new QLineEdit(this);
    edReason->setObjectName(QStringLiteral("edReason"));
    edReason->setGeometry(85, 96, 322, 22);
    // A stored reason of any length must come back whole when it is edited.
    edReason->setMaxLength(std::numeric_limits<int>::max());

    // The rating is held as this label's text; the label is never shown.
    lblRating = AddLabel(QStringLiteral("lblRating"), QStringLiteral("0"), {44, 138, 33, 20});
    lblRating->setFont(TitleFont(lblRating->font()));
    Colours::Apply(lblRating, Colours::Role::Undecided);
    lblRating->setVisible(false);

    btnOK = AddButton(QStringLiteral("btnOK"), tr("Save"), 235, 138);
    btnCancel = AddButton(QStringLiteral("btnCancel"), tr("Cancel"), 327, 138);

    setTabOrder(starRow, edReason);
    setTabOrder(edReason, btnOK);
    setTabOrder(btnOK, btnCancel);
    // The dialog still opens with the reason field focused, as before the
    // star row took part in the tab order.
    edReason->setFocus();

    connect(btnOK, &QPushButton::clicked, this, &ReasonWindow::btnOK_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
    PressOnReturn(edReason, btnOK);
    TextFit::Fit(this);
}

void ReasonWindow::SetRating(int n)
{
    if (n < 1 || n > StarCount)
        n = 1;
    DrawRating(n);
    lblRating->setText(QString::number(n));
    starRow->SetRating(n);
}

void ReasonWindow::HandleRatings(const QString &name)
{
    const int k = SupMisc::LeadingInt(name.mid(1));
    DrawRating(k);
    lblRating->setText(QString::number(k));
    starRow->SetRating(k);
    if (SupPrefs::GetBoolPref(BoolPref::RatingSound))
        mSound.PlaySound(QStringLiteral("Pop"), 50);
}

void ReasonWindow::SetNoRating()
{
    DrawRating(0);
    lblRating->setText(QStringLiteral("0"));
    starRow->SetRating(0);
}

QString ReasonWindow::Rating() const
{
    return lblRating->text();
}

bool ReasonWindow::EditMode() const
{
    // A row of the list with an empty rating (imported, or written by another
    // program) is still an existing reason: saving it as a new one would
    // leave the unrated copy behind for ever.
    return !BeforeEditReason.isEmpty() || !BeforeEditRating.isEmpty();
}

void ReasonWindow::DrawRating(int k)
{
    for (int n = 1; n <= Stars.size(); ++n)
        Stars.at(n - 1)->setPixmap(n <= k ? Pictures::FavoriteOn() : Pictures::FavoriteOff());
}

bool ReasonWindow::event(QEvent *event)
{
    // Shown and activated: a window manager may not activate the dialog, and
    // the title must be right from the first frame all the same.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        Activate();
    if (event->type() == QEvent::Show) {
        mPointerAtOpening = QCursor::pos();
        // The first pop must not wait for the sound system to start.
        if (SupPrefs::GetBoolPref(BoolPref::RatingSound))
            mSound.Prepare();
    }
    return EditorWindow::event(event);
}

void ReasonWindow::Activate()
{
    Colours::Apply(lblTitle, Pro ? Colours::Role::Pro : Colours::Role::Con);
    if (EditMode()) {
        lblTitle->setText(Pro ? tr("Edit pro reason") : tr("Edit con reason"));
        SetPurpose(Pro ? tr("Edit Pro Reason") : tr("Edit Con Reason"));
        Canvas1->setPixmap(Pictures::Edit48());
    } else {
        lblTitle->setText(Pro ? tr("Create a new pro reason") : tr("Create a new con reason"));
        SetPurpose(Pro ? tr("New Pro Reason") : tr("New Con Reason"));
        Canvas1->setPixmap(Pictures::SymbolAdd48());
    }
    TextFit::Fit(this);
}

bool ReasonWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only the pointer entering a star counts: no click, no other event.
    if (event->type() == QEvent::Enter && Stars.contains(watched)) {
        const QPoint at = static_cast<QEnterEvent *>(event)->globalPosition().toPoint();
        if (at != mPointerAtOpening) {
            mPointerAtOpening.reset();
            HandleRatings(watched->objectName());
        }
    }
    return EditorWindow::eventFilter(watched, event);
}

void ReasonWindow::btnOK_Action()
{
    // A pasted line break would split the reason in two when its list is read
    // back and pair every later rating with the wrong reason.
    static const QRegularExpression LineBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    const QString reason = edReason->text().replace(LineBreaks, QStringLiteral(" ")).trimmed();
    edReason->setText(reason);
    if (reason.isEmpty()) {
        Messages::ErrorMsg(tr("You need to supply a reason."));
        edReason->setFocus();
        return;
    }
    const int rating = SupMisc::LeadingInt(Rating());
    if (rating < 1 || rating > StarCount) {
        Messages::ErrorMsg(tr("You need to supply a rating."));
        starRow->setFocus();
        return;
    }
    if (!Globals::DB) {
        Messages::DisplayDatabaseError(true);
        return;
    }
    Database &db = *Globals::DB;
    std::optional<ResultSet> record = DecisionTable::SelectSideById(db, Globals::EditRecNo, Pro);
    if (!record) {
        Messages::DisplayDatabaseError(true);
        return;
    }
    if (record->AtEnd()) {
        // The decision is gone: there is nothing to store the reason in.
        close();
        return;
    }

    // The side is rewritten only when the user agrees to repair its text.
    const QString question = DecisionTable::RepairQuestion(*record, DecisionTable::SidePart(Pro));
    if (!question.isEmpty() && !Messages::AskUser(question))
        return;

    const ReasonList::Side before{record->Text(DecisionTable::ReasonColumn(Pro)),
                                  record->Text(DecisionTable::RatingColumn(Pro))};
    const ReasonList::Side after =
        EditMode()
            ? ReasonList::Replace(before, BeforeEditReason, BeforeEditRating, reason, Rating())
            : ReasonList::Append(before, reason, Rating());
    DecisionHistory::Recording step(EditMode() ? DecisionHistory::EditReasonName()
                                               : DecisionHistory::NewReasonName());
    // A failed commit is reported like a failed write: nothing was kept.
    if (!DecisionTable::UpdateSide(db, Globals::EditRecNo, Pro, after.reasons, after.ratings) ||
        !db.Commit()) {
        Messages::DisplayDatabaseError(true);
        return;
    }
    step.Keep();
    record->Close();

    Q_EMIT Saved(Pro);
    accept();
}
