#pragma once

#include <QApplication>
#include <QStringList>
#include <QWidget>

// GUI tests end with no window left open; a test's cleanup() checks
//     QCOMPARE(OpenWindows::Visible(), QStringList());
namespace OpenWindows {

// Object names (or class names) of the visible top-level windows.
inline QStringList Visible()
{
    QStringList names;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names.append(widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName());
    }
    return names;
}

} // namespace OpenWindows
