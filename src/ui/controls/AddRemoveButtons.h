#pragma once

#include <QWidget>

// The +/- button pair under a list: one control, two halves, each with its
// own enabled state. Emits Add or Remove when the mouse is released over an
// enabled half. Takes no keyboard focus.
class AddRemoveButtons : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AddEnabled READ AddEnabled WRITE setAddEnabled NOTIFY AddEnabledChanged)
    Q_PROPERTY(
        bool RemoveEnabled READ RemoveEnabled WRITE setRemoveEnabled NOTIFY RemoveEnabledChanged)

public:
    explicit AddRemoveButtons(QWidget *parent = nullptr);

    // Paints the current state at once.
    void Update();

    bool AddEnabled() const;
    bool RemoveEnabled() const;
    // Both redraw the control, also when the value does not change.
    void setAddEnabled(bool enabled);
    void setRemoveEnabled(bool enabled);

    // 45 x 20: the two halves' pictures side by side.
    QSize sizeHint() const override;

Q_SIGNALS:
    // The mouse was released over the enabled add (remove) half. The half
    // stays drawn pressed until the connected handlers have returned.
    void Add();
    void Remove();
    // Once, when the control is first shown, before its first paint.
    void Open();
    // A half's enabled state changed.
    void AddEnabledChanged(bool enabled);
    void RemoveEnabledChanged(bool enabled);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    enum Pressed
    {
        PressedNone = 0,
        PressedAdd = 1,
        PressedRemove = 2
    };

    // The enabled half under column x, or PressedNone.
    int enabledHalfAt(int x) const;
    void notifyAccessibleState(int half);

    int mButton = PressedNone;
    bool mAddEnabled = true;
    bool mRemoveEnabled = true;
    bool mOpened = false;
};
