#pragma once

#include <QWidget>

// The +/- button pair under a list: one control, two halves, each with its
// own enabled state. Emits Add or Remove when the mouse is released over an
// enabled half. Takes no keyboard focus.
class AddRemoveButtons : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AddEnabled READ AddEnabled WRITE setAddEnabled)
    Q_PROPERTY(bool RemoveEnabled READ RemoveEnabled WRITE setRemoveEnabled)

public:
    explicit AddRemoveButtons(QWidget *parent = nullptr);

    // Paints the current state at once.
    void Update();

    bool AddEnabled() const;
    bool RemoveEnabled() const;
    // Both redraw the control, also when the value does not change.
    void setAddEnabled(bool enabled);
    void setRemoveEnabled(bool enabled);

Q_SIGNALS:
    void Add();
    void Remove();
    void Open();
};
