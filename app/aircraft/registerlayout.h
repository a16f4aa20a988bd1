#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

// The register's frame laid out from its design: positions in pixels of the classic 8-point
// dialog font, scaled to the font in use, and a label widened where its text would still be
// clipped. The frame may grow wider than its design: the boxes widen with it and what stands at
// their right moves along, so a long owner can be read whole.
class RegisterLayout : public QObject
{
    Q_OBJECT

public:
    RegisterLayout(QWidget &frame, const QList<QWidget *> &growing,
                   const QList<QWidget *> &movingRight);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToFont();
    void follow(int extraWidth);

    QWidget &mFrame;
    QList<QWidget *> mGrowing;
    QList<QWidget *> mMovingRight;
    QHash<QWidget *, QRect> mDesign; // each child's place at the design width
    int mDesignWidth = 0;
};
