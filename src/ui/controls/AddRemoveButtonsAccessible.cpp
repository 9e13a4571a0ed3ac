/*
 * Exposes the two halves of the add/remove control to assistive technology as two button children
 * under one grouping interface. Create builds the grouping for AddRemoveButtons widgets only.
 * child creates each Half on first request, registers it with Qt's accessibility cache and keeps
 * its id for the destructor to delete. A Half reads its name, geometry and enabled state from the
 * live widget through a guarded pointer, and its press action sends a pointer click so it goes the
 * same way as the mouse.
 */
#include "AddRemoveButtonsAccessible.h"

#include "AddRemoveButtons.h"
#include "PointerClick.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The add half spans the add pictures' width; the remove half the rest.
constexpr int kRemoveLeft = 23;

// At the 45 x 20 size the add half covers x 0 to 22 and the remove half x 23 to 44. On a narrower
// widget the clamps keep both widths non-negative; for example, width 10 gives add a width of 10
// and remove a width of 0.
QRect halfRect(const QWidget *buttons, int child)
{
    if (child == AddRemoveButtonsAccessible::AddChild)
        return {0, 0, qMin(kRemoveLeft, buttons->width()), buttons->height()};
    return {kRemoveLeft, 0, qMax(0, buttons->width() - kRemoveLeft), buttons->height()};
}

} // namespace

class AddRemoveButtonsAccessible::Half : public QAccessibleInterface,
                                         public QAccessibleActionInterface
{
public:
    Half(AddRemoveButtons *buttons, int child)
        : mButtons(buttons)
        , mChild(child)
    {}

    // The guarded pointer turns null once the widget is destroyed, so a Half the cache still holds
    // reports itself invalid.
    bool isValid() const override { return !mButtons.isNull(); }
    QObject *object() const override { return nullptr; }

    QWindow *window() const override
    {
        return mButtons ? mButtons->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(mButtons.data());
    }

    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        return mChild == AddChild ? QCoreApplication::translate("AddRemoveButtons", "Add")
                                  : QCoreApplication::translate("AddRemoveButtons", "Remove");
    }

    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!mButtons)
            return {};
        const QRect local = halfRect(mButtons, mChild);
        // Assistive technology expects screen coordinates, so the local corner is mapped to the
        // screen while the size stays the same.
        return {mButtons->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!mButtons) {
            state.invalid = true;
            return state;
        }
        state.disabled = !enabled();
        state.invisible = !mButtons->isVisible();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        // A disabled half offers no action to press.
        if (!mButtons || !enabled())
            return {};
        return {pressAction()};
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction() || !mButtons)
            return;
        // A click in the middle of the half takes the same path as the mouse:
        // pressed look, the event on release, then the released look.
        const QRect local = halfRect(mButtons, mChild);
        // At 45 x 20 the add half's centre is (11, 9) and the remove half's is (33, 9). y is
        // raised to at least 1 because the control's release handler ignores row 0.
        PointerClick::Send(mButtons, QPointF(local.center().x(), qMax(1, local.center().y())));
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool enabled() const
    {
        return mChild == AddChild ? mButtons->AddEnabled() : mButtons->RemoveEnabled();
    }

    QPointer<AddRemoveButtons> mButtons;
    int mChild;
};

AddRemoveButtonsAccessible::AddRemoveButtonsAccessible(AddRemoveButtons *buttons)
    : QAccessibleWidget(buttons, QAccessible::Grouping)
{}

AddRemoveButtonsAccessible::~AddRemoveButtonsAccessible()
{
    for (const QAccessible::Id id : mHalfIds) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface *AddRemoveButtonsAccessible::Create(const QString &className, QObject *object)
{
    auto *buttons = qobject_cast<AddRemoveButtons *>(object);
    // Any other class returns null, so Qt goes on to other factories or to its default interface.
    if (className != QLatin1String("AddRemoveButtons") || !buttons)
        return nullptr;
    // Qt's accessibility cache owns the interface and deletes it with the widget.
    return new AddRemoveButtonsAccessible(buttons);
}

int AddRemoveButtonsAccessible::childCount() const
{
    // Always two, whatever their enabled state; a disabled half shows that in its own state.
    return 2;
}

QAccessibleInterface *AddRemoveButtonsAccessible::child(int index) const
{
    if (index != AddChild && index != RemoveChild)
        return nullptr;
    if (mHalfIds[index] == 0) {
        // Owned by the cache from here on; deleted in our destructor.
        auto *half = new Half(static_cast<AddRemoveButtons *>(widget()), index);
        mHalfIds[index] = QAccessible::registerAccessibleInterface(half);
    }
    // The interface is fetched through the id each time, which keeps the cache as its single
    // owner.
    return QAccessible::accessibleInterface(mHalfIds[index]);
}

int AddRemoveButtonsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int index = AddChild; index <= RemoveChild; ++index) {
        if (mHalfIds[index] != 0 && QAccessible::accessibleInterface(mHalfIds[index]) == child)
            return index;
    }
    return -1;
}

QAccessibleInterface *AddRemoveButtonsAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates; a point outside both halves gets null.
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (int index = AddChild; index <= RemoveChild; ++index) {
        if (halfRect(widget(), index).contains(local))
            return child(index);
    }
    return nullptr;
}
