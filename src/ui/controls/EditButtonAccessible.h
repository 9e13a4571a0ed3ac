#pragma once

#include <QAccessibleWidget>

class EditButton;

// What screen readers see of the pencil picture: a button named "Edit
// decision" whose press action presses it as the mouse does.
class EditButtonAccessible : public QAccessibleWidget
{
public:
    explicit EditButtonAccessible(EditButton *button);

    // Factory for QAccessible::installFactory.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};
