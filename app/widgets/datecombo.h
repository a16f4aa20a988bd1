#pragma once

#include <QDateEdit>

// The date control of the windows: one date (today's when nobody sets one), shown as
// dd/mm/yyyy with a calendar to drop down (by its button, F4 or Alt+Down), in a colour the host
// chooses.
//
// Its value is the date the user settled on: a calendar pick, an arrow or wheel step, or a typed
// date once typing is over (the focus leaves or Enter is pressed with every section complete).
// While a date is being typed the value stays the last settled one, and `changed` is raised
// only when a settled date differs from the one before, never when the host sets it.
class DateCombo : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateCombo(QWidget *parent = nullptr);

    QDate value() const { return mSettled; }
    void setValue(const QDate &day);

    // A colour as the windows give it: red, green and blue bytes from low to high (255 is red).
    void setForeColor(quint32 oleColor);
    QColor foreColor() const;

    void stepBy(int steps) override;
    // A date is judged once it is whole: a day beyond the month shown waits for the month and
    // the year typed after it.
    QValidator::State validate(QString &input, int &pos) const override;

signals:
    void changed();

protected:
    QDateTime dateTimeFromText(const QString &text) const override;
    QString textFromDateTime(const QDateTime &value) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The shown date and the value go together: hosts set a date through setValue only.
    using QDateEdit::date;
    using QDateEdit::setDate;
    using QDateEdit::setDateTime;

    void openCalendar();
    void finishTyping();
    void settle(const QDate &day);
    QDate typedDate() const;
    void selectClickedSection();

    QWidget *mCalendarWindow = nullptr; // the drop-down holding the calendar, a child of ours
    QDate mSettled;
    bool mTyping = false;
    bool mSectionJustFilled = false; // the last digit completed a section and moved on
    bool mCaretFromClick = false;
    // A text typed with a day beyond its month, and the value the control holds meanwhile,
    // which shows as that text. The date edit reads and writes them from its const functions.
    mutable QString mHeldText;
    mutable QDateTime mHeldValue;
};
