#pragma once

#include <QLabel>

// A decision's notes, read-only, in the first Lines lines they take at the
// view's width; notes that need more end in "…". A click, Return, Enter or
// Space asks for the decision editor, where the notes are edited in full.
// Without notes it shows a quiet placeholder sentence instead.
class NotesView : public QLabel
{
    Q_OBJECT

public:
    static constexpr int Lines = 3;

    explicit NotesView(QWidget *parent = nullptr);

    void SetNotes(const QString &notes, const QString &placeholder);
    QString Notes() const { return mNotes; }
    // Whether the notes needed more than Lines lines and were cut short.
    bool Shortened() const { return mShortened; }
    // Height of Lines lines at the view's font, with its margins.
    int PreferredHeight() const;
    // Fits the notes to the view's size and font again.
    void Refit();

Q_SIGNALS:
    void Activated();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString mNotes;
    QString mPlaceholder;
    bool mShortened = false;
};
