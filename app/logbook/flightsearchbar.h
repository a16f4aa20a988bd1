#pragma once

#include <QWidget>

class QLineEdit;

// The bar above the grid where the pilot types the words and dates of a search. It says each
// change of the words; Esc in its box empties the box and closes the bar.
class FlightSearchBar : public QWidget
{
    Q_OBJECT

public:
    explicit FlightSearchBar(QWidget *parent = nullptr);

    QLineEdit *box() const { return mBox; }
    // Shows the bar with the box ready for typing, its words selected.
    void open();

signals:
    void wordsChanged(const QString &typed);
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void close();

    QLineEdit *mBox = nullptr;
};
