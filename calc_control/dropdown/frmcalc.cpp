#include "dropdown/frmcalc.h"

#include "hosting/olecolor.h"

#include <QApplication>
#include <QCloseEvent>
#include <qdrawutil.h>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int twipsPerPixel = 15;
// A thin fixed frame around the keypad of 2415 x 1770 twips.
constexpr int frameWidth = 1;
constexpr int keypadWidthTwips = 2415;
constexpr int keypadHeightTwips = 1770;

int pixels(int twips)
{
    return qRound(double(twips) / twipsPerPixel);
}

QRect pixelRect(int left, int top, int width, int height)
{
    return {frameWidth + pixels(left), frameWidth + pixels(top), pixels(width), pixels(height)};
}

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

quint32 roleColor(CalcKeySpec::ColorRole role, const CalcOptions &options)
{
    switch (role) {
    case CalcKeySpec::ColorRole::Number:
        return options.numberColor;
    case CalcKeySpec::ColorRole::Memory:
        return options.memoryColor;
    case CalcKeySpec::ColorRole::Operator:
        return options.opsColor;
    case CalcKeySpec::ColorRole::Cancel:
        return options.cancelColor;
    case CalcKeySpec::ColorRole::AdvancedOperator:
        return options.advOpsColor;
    }
    return 0;
}

// A colour of the options, when it is one: an unknown system colour keeps the layout's.
void setOleColor(QWidget *widget, QPalette::ColorRole role, quint32 ole)
{
    const QColor color = OleColor::toColor(ole);
    if (color.isValid())
        setPaletteColor(widget, role, color);
}

// The control's mouse pointer constants as pointer shapes.
std::optional<Qt::CursorShape> cursorShape(int pointer)
{
    switch (pointer) {
    case 1:
    case 4:
        return Qt::ArrowCursor;
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return std::nullopt;
    }
}

constexpr int customPointer = 99;

// A keyboard key as the hardware knows it, so that its release is matched with its press
// whatever the modifiers do in between.
quint32 physicalKey(const QKeyEvent *event)
{
    if (event->nativeScanCode() != 0)
        return event->nativeScanCode();
    return quint32(event->key()) | 0x80000000u;
}

} // namespace

FrmCalc::FrmCalc(const CalcOptions &options, const QString &display, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
    , mDisplay(display)
{
    setObjectName(QStringLiteral("FrmCalc"));
    setAccessibleName(tr("Calculatrice"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(pixels(keypadWidthTwips) + 2 * frameWidth,
                 pixels(keypadHeightTwips) + 2 * frameWidth);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QFont windowFont = QApplication::font();
    windowFont.setPointSizeF(8.25);
    setFont(windowFont);
    mEngine.setOutputFormatSource([format = options.outputFormat] { return format; });
    buildKeypad();
    mEngine.load(mDisplay);
    applyColors(options);
    applyPointer(options);
    showMemoryIndicator();
}

FrmCalc::~FrmCalc() = default;

void FrmCalc::buildKeypad()
{
    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->setAccessibleDescription(tr("Mémoire"));
    lblMemory->setGeometry(pixelRect(15, 30, 405, 285));
    lblMemory->setAlignment(Qt::AlignCenter);
    lblMemory->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblMemory->setAutoFillBackground(true);

    for (const CalcKeySpec &entry : CalcKeySpec::keypad()) {
        const QString caption = entry.key == CalcEngine::Key::Decimal
                                    ? mEngine.decimalSeparator()
                                    : QString::fromUtf8(entry.caption);
        auto *key = new QPushButton(caption, this);
        key->setObjectName(QString::fromLatin1(entry.objectName));
        key->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        key->setGeometry(pixelRect(entry.left, entry.top, entry.width, entry.height));
        key->setCheckable(true);
        key->setFocusPolicy(Qt::NoFocus);
        key->setAutoDefault(false);
        QFont keyFont = font();
        keyFont.setBold(entry.bold);
        key->setFont(keyFont);
        key->installEventFilter(this);
        mButtons.insert(&entry, key);
    }
}

QPushButton *FrmCalc::buttonOf(const CalcKeySpec &entry) const
{
    return mButtons.value(&entry);
}

QAbstractButton *FrmCalc::keyButton(const QString &objectName) const
{
    return findChild<QAbstractButton *>(objectName, Qt::FindDirectChildrenOnly);
}

void FrmCalc::applyColors(const CalcOptions &options)
{
    // The layout's colours first, so that a colour that is none stays as designed.
    setPaletteColor(lblMemory, QPalette::Window, OleColor::toColor(0xC0C0C0));
    for (auto it = mButtons.cbegin(); it != mButtons.cend(); ++it)
        setPaletteColor(it.value(), QPalette::ButtonText, OleColor::toColor(it.key()->designColor));

    setOleColor(this, QPalette::Window, options.backColor);
    for (auto it = mButtons.cbegin(); it != mButtons.cend(); ++it) {
        setOleColor(it.value(), QPalette::ButtonText, roleColor(it.key()->role, options));
        setOleColor(it.value(), QPalette::Button, options.buttonColor);
    }
    setOleColor(lblMemory, QPalette::Window, options.memStatBackColor);
    setOleColor(lblMemory, QPalette::WindowText, options.memStatColor);
}

void FrmCalc::applyPointer(const CalcOptions &options)
{
    if (options.mousePointer == customPointer) {
        if (!options.mouseIcon.isNull())
            setCursor(QCursor(options.mouseIcon));
    } else if (const auto shape = cursorShape(options.mousePointer)) {
        setCursor(*shape);
    }
}

void FrmCalc::setDisplay(const QString &text)
{
    if (text == mDisplay)
        return;
    mDisplay = text;
    emit displayChanged(mDisplay);
}

void FrmCalc::showMemoryIndicator()
{
    // A screen reader hears what the indicator shows: "M" while the memory holds a number.
    const QString caption = mEngine.memoryIndicator();
    lblMemory->setText(caption);
    lblMemory->setAccessibleName(caption);
}

void FrmCalc::showAt(const QPoint &topLeft)
{
    move(topLeft);
    show();
    raise();
    activateWindow();
    setFocus();
}

void FrmCalc::reopen(const QString &display)
{
    mDisplay = display;
    mEngine.unload(); // the next key starts from a cleared entry; the memory stays
    mHeldKeys.clear();
    mReopened = true;
    if (!isVisible())
        showAt(pos());
}

void FrmCalc::close(Closing how)
{
    if (!isVisible())
        return;
    mHeldKeys.clear();
    for (QPushButton *key : std::as_const(mButtons))
        key->setChecked(false);
    mReopened = false;
    emit closed(how);
    // Reopened at once, the window stays where it is, and keeps the activation.
    if (!mReopened)
        hide();
}

void FrmCalc::chkOperator_MouseUp(int index, int button)
{
    QString text = mDisplay;
    const bool closes = mEngine.chkOperator_MouseUp(index, button, text);
    setDisplay(text);
    if (closes)
        close(Closing::Equals);
}

// ---- Keys under the mouse

bool FrmCalc::eventFilter(QObject *watched, QEvent *event)
{
    for (auto it = mButtons.cbegin(); it != mButtons.cend(); ++it) {
        if (it.value() == watched)
            return keyMouseEvent(it.value(), *it.key(), event);
    }
    return QWidget::eventFilter(watched, event);
}

bool FrmCalc::keyMouseEvent(QPushButton *key, const CalcKeySpec &entry, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            PressButton(key);
        return true; // other buttons do nothing, on the key or behind it
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        TrackButton(key, mouse->buttons(), mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            ReleaseButton(key);
            keyUp(entry);
        }
        return true;
    default:
        return false;
    }
}

void FrmCalc::PressButton(QAbstractButton *key)
{
    if (key)
        key->setChecked(true);
}

void FrmCalc::ReleaseButton(QAbstractButton *key)
{
    if (key)
        key->setChecked(false);
}

void FrmCalc::TrackButton(QAbstractButton *key, Qt::MouseButtons buttons, const QPoint &position)
{
    if (!(buttons & Qt::LeftButton))
        return;
    // Qt keeps the mouse with the key while the button is held.
    if (position.x() > key->width() || position.x() < 0 || position.y() > key->height() ||
        position.y() < 0)
        ReleaseButton(key);
    else
        PressButton(key);
}

void FrmCalc::keyUp(const CalcKeySpec &entry)
{
    QString text = mDisplay;
    const bool closes = mEngine.keyUp(entry.key, entry.index, CalcEngine::LeftButton, text);
    setDisplay(text);
    showMemoryIndicator();
    if (closes)
        close(Closing::Equals);
}

// ---- Keys from the keyboard

void FrmCalc::keyPressEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const CalcKeySpec *entry = CalcKeySpec::forKeyCode(event->key(), control);
    if (!entry && !control && event->text().size() == 1)
        entry = CalcKeySpec::forCharacter(event->text().at(0));
    if (!entry) {
        QWidget::keyPressEvent(event);
        return;
    }
    mHeldKeys.insert(physicalKey(event), entry);
    PressButton(buttonOf(*entry));
}

void FrmCalc::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    // Each keypad key acts once, at the release of the keyboard key that pressed it; a key
    // that pressed none (Shift, Ctrl, an arrow) does nothing.
    const CalcKeySpec *entry = mHeldKeys.take(physicalKey(event));
    if (!entry) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    ReleaseButton(buttonOf(*entry));
    keyUp(*entry);
}

// ---- The window

bool FrmCalc::event(QEvent *event)
{
    // Another window taking the activation (a click outside, the drop button included, or
    // another program) closes the calculator.
    if (event->type() == QEvent::WindowDeactivate)
        close(Closing::Deactivated);
    return QWidget::event(event);
}

void FrmCalc::mousePressEvent(QMouseEvent *event)
{
    // Keys take their own presses: this is the window's surface.
    if (event->button() == Qt::RightButton)
        close(Closing::RightClick);
    QWidget::mousePressEvent(event);
}

void FrmCalc::mouseMoveEvent(QMouseEvent *event)
{
    emit surfaceHovered();
    QWidget::mouseMoveEvent(event);
}

void FrmCalc::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), false, frameWidth);
    // The calculator stays in front while it is open.
    if (isVisible() && !isActiveWindow())
        activateWindow();
}

void FrmCalc::closeEvent(QCloseEvent *event)
{
    // Closed by the window system: like a click outside.
    close(Closing::Deactivated);
    event->accept();
}
