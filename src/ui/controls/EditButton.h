#pragma once

#include <QPixmap>
#include <QWidget>

// The picture button beside the decision selector that edits the current
// decision. It shows the pushed picture while the mouse is down and acts on
// the press itself, so the editor opens at once.
class EditButton : public QWidget
{
    Q_OBJECT

public:
    explicit EditButton(QWidget *parent = nullptr);

    // True while the pushed picture is shown.
    bool IsPushed() const { return mPushed; }

Q_SIGNALS:
    void Pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setPushed(bool pushed);

    bool mPushed = false;
};
