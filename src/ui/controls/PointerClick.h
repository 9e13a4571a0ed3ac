#pragma once

#include <QPointF>

class QWidget;

namespace PointerClick {

// A left click at point (widget coordinates) sent as a press and a release,
// so that it takes the same path as the mouse: pressed look and whatever the
// widget does on press, then its release. The widget may go away on the
// press; the release is then not sent.
void Send(QWidget *widget, const QPointF &point);

} // namespace PointerClick
