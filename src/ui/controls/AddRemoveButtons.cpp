#include "AddRemoveButtons.h"

#include "AddRemoveButtonsAccessible.h"
#include "ui/style/Pictures.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {

// Columns of the two halves, in control pixels. The add pictures start at the
// left edge, the remove pictures right after the add half.
constexpr int kAddFirstColumn = 1;
constexpr int kAddLastColumn = 22;
constexpr int kRemoveFirstColumn = 23;
constexpr int kRemovePictureLeft = 23;
constexpr int kWidth = 45;
constexpr int kHeight = 20;

// The pixel under the pointer; floor rather than round so a fractional
// position on a scaled screen belongs to the column it is drawn in.
QPoint pixelAt(const QMouseEvent *event)
{
    const QPointF position = event->position();
    return {qFloor(position.x()), qFloor(position.y())};
}

void drawPicture(QPainter &painter, int left, const QPixmap &picture)
{
    // A missing picture draws nothing.
    if (!picture.isNull())
        painter.drawPixmap(QPoint(left, 0), picture);
}

} // namespace

AddRemoveButtons::AddRemoveButtons(QWidget *parent)
    : QWidget(parent)
{
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&AddRemoveButtonsAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)

    // Clicking a half must not pull focus away from the list it serves.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
}

void AddRemoveButtons::Update()
{
    repaint();
}

bool AddRemoveButtons::AddEnabled() const
{
    return mAddEnabled;
}

bool AddRemoveButtons::RemoveEnabled() const
{
    return mRemoveEnabled;
}

void AddRemoveButtons::setAddEnabled(bool enabled)
{
    const bool changed = mAddEnabled != enabled;
    mAddEnabled = enabled;
    if (changed)
        notifyAccessibleState(PressedAdd);
    Update();
    if (changed)
        Q_EMIT AddEnabledChanged(enabled);
}

void AddRemoveButtons::setRemoveEnabled(bool enabled)
{
    const bool changed = mRemoveEnabled != enabled;
    mRemoveEnabled = enabled;
    if (changed)
        notifyAccessibleState(PressedRemove);
    Update();
    if (changed)
        Q_EMIT RemoveEnabledChanged(enabled);
}

QSize AddRemoveButtons::sizeHint() const
{
    return {kWidth, kHeight};
}

void AddRemoveButtons::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    if (mButton != PressedAdd)
        drawPicture(painter, 0, mAddEnabled ? Pictures::PicAdd() : Pictures::PicAddDisabled());
    if (mButton != PressedRemove)
        drawPicture(painter, kRemovePictureLeft,
                    mRemoveEnabled ? Pictures::PicRemove() : Pictures::PicRemoveDisabled());
    if (mButton == PressedAdd)
        drawPicture(painter, 0, Pictures::PicAddPressed());
    if (mButton == PressedRemove)
        drawPicture(painter, kRemovePictureLeft, Pictures::PicRemovePressed());
}

void AddRemoveButtons::showEvent(QShowEvent *event)
{
    // The enabled flags already start true, so whatever the holder wrote
    // before the first show is kept.
    if (!mOpened) {
        mOpened = true;
        Q_EMIT Open();
    }
    QWidget::showEvent(event);
}

void AddRemoveButtons::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The vertical position is not looked at here; accepting every left press
    // (also on a disabled half) keeps the drag and release coming to us.
    mButton = enabledHalfAt(pixelAt(event).x());
    Update();
    event->accept();
}

void AddRemoveButtons::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    const QPoint pixel = pixelAt(event);
    mButton = (pixel.y() >= 1 && pixel.y() < height()) ? enabledHalfAt(pixel.x()) : PressedNone;
    Update();
}

void AddRemoveButtons::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The half under the pointer now decides, whichever half the press began on.
    const QPoint pixel = pixelAt(event);
    const int half =
        (pixel.y() >= 1 && pixel.y() < height()) ? enabledHalfAt(pixel.x()) : PressedNone;
    if (half == PressedAdd)
        Q_EMIT Add();
    else if (half == PressedRemove)
        Q_EMIT Remove();
    // Only now: the half stays drawn pressed while the handler runs, for
    // instance while it shows a modal editor.
    mButton = PressedNone;
    Update();
}

void AddRemoveButtons::keyPressEvent(QKeyEvent *event)
{
    // Keys belong to the window, never to the button pair.
    event->ignore();
}

void AddRemoveButtons::keyReleaseEvent(QKeyEvent *event)
{
    event->ignore();
}

int AddRemoveButtons::enabledHalfAt(int x) const
{
    if (x >= kAddFirstColumn && x <= kAddLastColumn && mAddEnabled)
        return PressedAdd;
    if (x >= kRemoveFirstColumn && x < width() && mRemoveEnabled)
        return PressedRemove;
    return PressedNone;
}

// Tells screen readers that a half became enabled or disabled; Qt drops the
// event when no assistive technology is listening.
void AddRemoveButtons::notifyAccessibleState(int half)
{
    QAccessible::State changes;
    changes.disabled = true;
    QAccessibleStateChangeEvent event(this, changes);
    event.setChild(half == PressedAdd ? AddRemoveButtonsAccessible::AddChild
                                      : AddRemoveButtonsAccessible::RemoveChild);
    QAccessible::updateAccessibility(&event);
}
