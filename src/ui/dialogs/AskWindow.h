#pragma once

#include "MessageWindow.h"

// A yes/no question. Made afresh for every question; neither button answers
// Return or Escape, so a question is only ever answered by a click (or the
// keyboard focus and Space) on Yes or No.
class AskWindow : public MessageWindow
{
    Q_OBJECT
    Q_PROPERTY(int ButtonPushed READ ButtonPushed NOTIFY ButtonPushedChanged)

public:
    // -1 no answer yet, 1 Yes, 2 No.
    static constexpr int NoAnswer = -1;
    static constexpr int Yes = 1;
    static constexpr int No = 2;

    explicit AskWindow(QWidget *parent = nullptr);

    int ButtonPushed() const { return mButtonPushed; }

Q_SIGNALS:
    void ButtonPushedChanged(int button);

private:
    void btnYes_Action();
    void btnNo_Action();

    int mButtonPushed = NoAnswer;
};
