/*
 * Draws a checkable button as a style bevel with a centred picture whose light-grey pixels are
 * masked out. The picture is chosen by state: the disabled picture when there is one and the
 * button is disabled, otherwise the down picture while it is down, otherwise the normal one.
 * Left-button press, move and release become signals, and the mouse handlers accept the events
 * without passing them to QAbstractButton, so the base class never toggles or clicks the button
 * from the mouse; the checked and down state change only through setValue.
 */
#include "control/dropbutton.h"

#include <QBitmap>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {
// The mask colour: pixels of this grey are not drawn.
constexpr QRgb maskColor = qRgb(0xC0, 0xC0, 0xC0);
} // namespace

DropButton::DropButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Ouvrir la calculatrice"));
}

QPixmap DropButton::arrowBitmap()
{
    // 13 x 14, light grey with a black triangle pointing down, 7, 5, 3 and 1 pixels wide from
    // the sixth row down.
    QImage image(13, 14, QImage::Format_RGB32);
    // Filled with the mask grey first, so that once masked only the triangle shows.
    image.fill(maskColor);
    for (int row = 0; row < 4; ++row) {
        for (int x = 3 + row; x < 10 - row; ++x)
            image.setPixel(x, 5 + row, qRgb(0, 0, 0));
    }
    return QPixmap::fromImage(image);
}

void DropButton::setPicture(const QPixmap &picture)
{
    mPicture = picture;
    update();
}

void DropButton::setDownPicture(const QPixmap &picture)
{
    mDownPicture = picture;
    update();
}

void DropButton::setDisabledPicture(const QPixmap &picture)
{
    mDisabledPicture = picture;
    update();
}

void DropButton::setValue(bool value)
{
    setChecked(value);
    setDown(value);
}

QPixmap DropButton::currentPicture() const
{
    if (!isEnabled() && !mDisabledPicture.isNull())
        return mDisabledPicture;
    if (isDown() && !mDownPicture.isNull())
        return mDownPicture;
    return mPicture;
}

// Pixels exactly equal to maskColor become transparent; any other shade is drawn.
QPixmap DropButton::masked(const QPixmap &picture)
{
    QPixmap result = picture;
    result.setMask(
        QBitmap::fromImage(picture.toImage().createMaskFromColor(maskColor, Qt::MaskInColor)));
    return result;
}

void DropButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QPixmap picture = currentPicture();
    if (picture.isNull())
        return;
    // Centred in the button and shifted one pixel down and right while down, so the picture moves
    // with the sunken bevel.
    QPoint topLeft((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    if (isDown())
        topLeft += QPoint(1, 1);
    // A disabled button without its own picture draws the current one in grey. The mask grey stays
    // the same value through the greyscale conversion, and the conversion back to RGB32 lets the
    // mask still find it.
    if (!isEnabled() && mDisabledPicture.isNull()) {
        painter.drawPixmap(topLeft,
                           masked(QPixmap::fromImage(picture.toImage()
                                                         .convertToFormat(QImage::Format_Grayscale8)
                                                         .convertToFormat(QImage::Format_RGB32))));
        return;
    }
    painter.drawPixmap(topLeft, masked(picture));
}

void DropButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftPressed();
    event->accept();
}

void DropButton::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        emit leftMoved(event->position().toPoint());
    event->accept();
}

void DropButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftReleased();
    event->accept();
}
