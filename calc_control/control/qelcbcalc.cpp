#include "control/qelcbcalc.h"

#include "control/calcplacement.h"
#include "control/calculatordrop.h"
#include "control/controlmember.h"
#include "control/frmabout.h"
#include "control/general.h"
#include "control/orvaneids.h"
#include "control/textentry.h"
#include "dropdown/numbertext.h"
#include "hosting/controlsite.h"
#include "hosting/olecolor.h"
#include "hosting/propertybag.h"
#include "hosting/propertypage.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include <optional>

namespace {

int sAlive = 0;

constexpr int twipsPerPixel = CalcPlacement::twipsPerPixel;

int twipsToPixels(double twips)
{
    return qRound(twips / twipsPerPixel);
}

// Readers for the property bag: each gives nothing when the stored value has the wrong type,
// so that the step is skipped.
std::optional<qint64> readInteger(const PropertyBag &bag, const char *name, qint64 fallback)
{
    const QVariant value = bag.read(QLatin1String(name), fallback);
    const int type = value.metaType().id();
    if (type == QMetaType::Bool || type == QMetaType::QString || !value.canConvert<qint64>())
        return std::nullopt;
    bool ok = false;
    const qint64 result = value.toLongLong(&ok);
    return ok ? std::optional(result) : std::nullopt;
}

std::optional<uint> readColor(const PropertyBag &bag, const char *name, uint fallback)
{
    const auto value = readInteger(bag, name, fallback);
    if (!value || *value < INT32_MIN || *value > UINT32_MAX)
        return std::nullopt;
    return uint(*value);
}

std::optional<bool> readBool(const PropertyBag &bag, const char *name, bool fallback)
{
    const QVariant value = bag.read(QLatin1String(name), fallback);
    if (value.metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<double> readDouble(const PropertyBag &bag, const char *name, double fallback)
{
    const QVariant value = bag.read(QLatin1String(name), fallback);
    const int type = value.metaType().id();
    if (type == QMetaType::Bool || type == QMetaType::QString || !value.canConvert<double>())
        return std::nullopt;
    bool ok = false;
    const double result = value.toDouble(&ok);
    return ok ? std::optional(result) : std::nullopt;
}

std::optional<QPixmap> readPicture(const PropertyBag &bag, const char *name, const QImage &fallback)
{
    const QVariant value = bag.read(QLatin1String(name), fallback);
    if (value.metaType().id() == QMetaType::QImage)
        return QPixmap::fromImage(value.value<QImage>());
    if (value.metaType().id() == QMetaType::QPixmap)
        return value.value<QPixmap>();
    return std::nullopt;
}

std::optional<QFont> readFont(const PropertyBag &bag, const char *name, const QFont &fallback)
{
    const QVariant value = bag.read(QLatin1String(name), fallback);
    if (value.metaType().id() == QMetaType::QFont)
        return value.value<QFont>();
    QFont font;
    if (value.metaType().id() == QMetaType::QString && font.fromString(value.toString()))
        return font;
    return std::nullopt;
}

std::optional<QVariant> readMember(const PropertyBag &bag, const ControlMember &member,
                                   const QVariant &fallback)
{
    const char *name = member.name;
    switch (member.kind) {
    case ControlMember::Kind::Color:
        if (const auto color = readColor(bag, name, fallback.toUInt()))
            return *color;
        break;
    case ControlMember::Kind::Boolean:
        if (const auto value = readBool(bag, name, fallback.toBool()))
            return *value;
        break;
    case ControlMember::Kind::Int16:
        if (const auto value = readInteger(bag, name, fallback.toInt());
            value && *value >= INT16_MIN && *value <= INT16_MAX)
            return short(*value);
        break;
    case ControlMember::Kind::Int32:
        if (const auto value = readInteger(bag, name, fallback.toInt());
            value && *value >= INT32_MIN && *value <= INT32_MAX)
            return int(*value);
        break;
    case ControlMember::Kind::Double:
        if (const auto value = readDouble(bag, name, fallback.toDouble()))
            return *value;
        break;
    case ControlMember::Kind::Font:
        if (const auto font = readFont(bag, name, fallback.value<QFont>()))
            return *font;
        break;
    case ControlMember::Kind::Picture:
        if (const auto picture = readPicture(bag, name, fallback.value<QImage>()))
            return *picture;
        break;
    case ControlMember::Kind::None:
        break;
    }
    return std::nullopt;
}

QImage imageOf(const QPixmap &picture)
{
    return picture.isNull() ? QImage() : picture.toImage();
}

} // namespace

QelCbCalc::QelCbCalc(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    ++sAlive;
    readLocale();
    mFont = ui.txtCalc->font();
    ui.cmdDrop->setPicture(DropButton::arrowBitmap());
    setFocusProxy(ui.txtCalc);
    mDrop = std::make_unique<CalculatorDrop>(*ui.txtCalc, *ui.cmdDrop);
    connect(mDrop.get(), &CalculatorDrop::openRequested, this, &QelCbCalc::dropFromButton);
    connect(mDrop.get(), &CalculatorDrop::closed, this, &QelCbCalc::takeDisplay);
    NumberBox &box = *this; // the entry sees the control only through its number box
    mTextEntry = std::make_unique<TextEntry>(box, *ui.txtCalc);
    applyTextColors();
    layoutControl();
}

QelCbCalc::~QelCbCalc()
{
    --sAlive;
    mTextEntry.reset();
    mSite = nullptr;
    // A calculator of ours still open ends its wait, without writing to us.
    mDrop.reset();
}

void QelCbCalc::readLocale()
{
    mNumberText = NumberText();
}

int QelCbCalc::aliveCount()
{
    return sAlive;
}

void QelCbCalc::notifyChanged(const char *name)
{
    // The container is told under the name the member table gives, the one it saves under.
    const ControlMember *member = ControlMember::find(name);
    Q_ASSERT(member && member->isPersisted());
    if (mSite && !mQuiet && member)
        mSite->propertyChanged(QLatin1String(member->name));
}

// ---- Hosting

void QelCbCalc::setClientSite(ControlSite *site)
{
    mSite = site;
}

void QelCbCalc::initNew()
{
    readLocale();
    const QScopedValueRollback quiet(mQuiet, true);
    for (const ControlMember *member : ControlMember::persisted())
        setProperty(member->name, defaultOf(*member));
}

void QelCbCalc::readProperties(const PropertyBag &bag)
{
    readLocale();
    readPhase(bag, 1);
    QString text = mNumberText.generalText(mValue);
    mNumberText.appendSeparator(text);
    putText(text);
    ui.cmdDrop->setValue(false);
    for (const int phase : {2, 3, 4})
        readPhase(bag, phase);
    layoutControl();
}

void QelCbCalc::readPhase(const PropertyBag &bag, int phase)
{
    for (const ControlMember *member : ControlMember::persisted()) {
        if (member->loadPhase != phase)
            continue;
        // A stored value of the wrong kind skips its step.
        const std::optional<QVariant> value = readMember(bag, *member, defaultOf(*member));
        if (!value)
            continue;
        const QScopedValueRollback quiet(mQuiet, member->persist == ControlMember::Persist::Field);
        setProperty(member->name, *value);
    }
}

QVariant QelCbCalc::defaultOf(const ControlMember &member) const
{
    switch (member.kind) {
    case ControlMember::Kind::Color:
        return uint(member.defaultValue);
    case ControlMember::Kind::Boolean:
        return member.defaultValue != 0;
    case ControlMember::Kind::Int16:
        return short(member.defaultValue);
    case ControlMember::Kind::Int32:
        return int(member.defaultValue);
    case ControlMember::Kind::Double:
        return double(member.defaultValue);
    case ControlMember::Kind::Font:
        return mSite ? mSite->ambientFont() : QFont();
    case ControlMember::Kind::Picture:
        return member.defaultValue == ControlMember::ArrowPicture
                   ? QVariant(DropButton::arrowBitmap().toImage())
                   : QVariant(QImage());
    case ControlMember::Kind::None:
        break;
    }
    return {};
}

// The member's value as the bag stores it.
QVariant QelCbCalc::storedValueOf(const ControlMember &member) const
{
    const QVariant value = property(member.name);
    switch (member.kind) {
    case ControlMember::Kind::Color:
        return value.toUInt();
    case ControlMember::Kind::Boolean:
        return value.toBool();
    case ControlMember::Kind::Int16:
        return short(value.toInt());
    case ControlMember::Kind::Int32:
        return value.toInt();
    case ControlMember::Kind::Double:
        return value.toDouble();
    case ControlMember::Kind::Font:
        return value.value<QFont>();
    case ControlMember::Kind::Picture:
        return imageOf(value.value<QPixmap>());
    case ControlMember::Kind::None:
        break;
    }
    return {};
}

void QelCbCalc::writeProperties(PropertyBag &bag) const
{
    // A cleared drop button picture differs from its default, the arrow, and so is written as
    // an explicit "no picture": the designer's choice comes back as it was left.
    for (const ControlMember *member : ControlMember::persisted())
        bag.write(QLatin1String(member->name), storedValueOf(*member), defaultOf(*member));
}

void QelCbCalc::ambientChanged(const QString &)
{
    readLocale();
}

// ---- Properties

void QelCbCalc::applyTextColors()
{
    QPalette palette = ui.txtCalc->palette();
    const QColor back = OleColor::toColor(mBackColor);
    if (back.isValid())
        palette.setColor(QPalette::Base, back);
    const QColor fore = OleColor::toColor(mForeColor);
    if (fore.isValid())
        palette.setColor(QPalette::Text, fore);
    ui.txtCalc->setPalette(palette);
}

void QelCbCalc::setBackColor(uint color)
{
    mBackColor = color;
    applyTextColors();
    notifyChanged("BackColor");
}

void QelCbCalc::setForeColor(uint color)
{
    mForeColor = color;
    applyTextColors();
    notifyChanged("ForeColor");
}

int QelCbCalc::hWnd() const
{
    return int(effectiveWinId());
}

void QelCbCalc::setButtonWidth(short width)
{
    mButtonWidth = width;
    layoutControl();
    notifyChanged("ButtonWidth");
}

void QelCbCalc::setValue(double value)
{
    QString text = ui.txtCalc->text();
    mNumberText.writeFormatted(value, mOutPutFormat, text);
    if (const auto number = mNumberText.read(text))
        mValue = *number;
    mNumberText.appendSeparator(text);
    putText(text);
    notifyChanged("Value");
}

void QelCbCalc::setCalcBackColor(uint color)
{
    mCalcBackColor = color;
    notifyChanged("CalcBackColor");
}

void QelCbCalc::setCalcNumberColor(uint color)
{
    mCalcNumberColor = color;
    notifyChanged("CalcNumberColor");
}

void QelCbCalc::setCalcMemoryColor(uint color)
{
    mCalcMemoryColor = color;
    notifyChanged("CalcMemoryColor");
}

void QelCbCalc::setCalcOpsColor(uint color)
{
    mCalcOpsColor = color;
    notifyChanged("CalcOpsColor");
}

void QelCbCalc::setCalcButtonColor(uint color)
{
    mCalcButtonColor = color;
    notifyChanged("CalcButtonColor");
}

void QelCbCalc::setCalcCancelColor(uint color)
{
    mCalcCancelColor = color;
    notifyChanged("CalcCancelColor");
}

void QelCbCalc::setEnabledProperty(bool enabled)
{
    mEnabled = enabled;
    ui.txtCalc->setEnabled(enabled);
    ui.cmdDrop->setEnabled(enabled);
    notifyChanged("Enabled");
}

void QelCbCalc::setLocked(bool locked)
{
    mLocked = locked;
    ui.txtCalc->setReadOnly(locked);
    notifyChanged("Locked");
}

void QelCbCalc::setCalcMousePointer(MousePointerConstants pointer)
{
    mCalcMousePointer = pointer;
    notifyChanged("CalcMousePointer");
}

void QelCbCalc::setCalcMouseIcon(const QPixmap &icon)
{
    mCalcMouseIcon = icon;
    notifyChanged("CalcMouseIcon");
}

void QelCbCalc::setCalcMemStatBackColor(uint color)
{
    mCalcMemStatBackColor = color;
    notifyChanged("CalcMemStatBackColor");
}

void QelCbCalc::setCalcMemStatColor(uint color)
{
    mCalcMemStatColor = color;
    notifyChanged("CalcMemStatColor");
}

void QelCbCalc::setCalcAdvOpsColor(uint color)
{
    mCalcAdvOpsColor = color;
    notifyChanged("CalcAdvOpsColor");
}

void QelCbCalc::setFontProperty(const QFont &font)
{
    mFont = font;
    ui.txtCalc->setFont(font);
    layoutControl();
    update();
    notifyChanged("Font");
}

void QelCbCalc::setOutPutFormat(Orvane::OutputFormatConstants format)
{
    mOutPutFormat = format;
    setValue(mValue);
    notifyChanged("OutPutFormat");
}

QPixmap QelCbCalc::DisableButtonPicture() const
{
    return ui.cmdDrop->disabledPicture();
}

void QelCbCalc::setDisableButtonPicture(const QPixmap &picture)
{
    ui.cmdDrop->setDisabledPicture(picture);
    notifyChanged("DisableButtonPicture");
}

QPixmap QelCbCalc::DownButtonPicture() const
{
    return ui.cmdDrop->downPicture();
}

void QelCbCalc::setDownButtonPicture(const QPixmap &picture)
{
    ui.cmdDrop->setDownPicture(picture);
    notifyChanged("DownButtonPicture");
}

QPixmap QelCbCalc::ButtonPicture() const
{
    return ui.cmdDrop->picture();
}

void QelCbCalc::setButtonPicture(const QPixmap &picture)
{
    ui.cmdDrop->setPicture(picture);
    notifyChanged("ButtonPicture");
}

void QelCbCalc::ShowAboutFrm()
{
    FrmAbout about;
    about.exec();
}

QStringList QelCbCalc::PropertyPages() const
{
    return {QString::fromLatin1(OrvaneIds::propertyPageName),
            QString::fromLatin1(::PropertyPages::standardFont),
            QString::fromLatin1(::PropertyPages::standardColor),
            QString::fromLatin1(::PropertyPages::standardPicture)};
}

QWidget *QelCbCalc::CreatePropertyPage(const QString &name, QWidget *parent)
{
    if (name == QLatin1String(OrvaneIds::propertyPageName))
        return new General(parent);
    return nullptr;
}

void QelCbCalc::Refresh()
{
    repaint();
}

QVariantList QelCbCalc::memberDescriptions() const
{
    QVariantList result;
    for (const ControlMember &member : ControlMember::all()) {
        QVariantMap description{{QStringLiteral("name"), QString::fromLatin1(member.name)},
                                {QStringLiteral("dispId"), member.dispId},
                                {QStringLiteral("isMethod"), member.isMethod}};
        if (member.helpContext >= 0)
            description.insert(QStringLiteral("helpContext"), member.helpContext);
        if (member.helpString)
            description.insert(QStringLiteral("helpString"), QString::fromUtf8(member.helpString));
        if (member.category)
            description.insert(QStringLiteral("category"), QString::fromUtf8(member.category));
        result.append(description);
    }
    return result;
}

// ---- Layout

void QelCbCalc::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControl();
}

void QelCbCalc::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!mSite)
        return;
    const QString tip = mSite->extenderToolTip();
    ui.txtCalc->setToolTip(tip);
    ui.cmdDrop->setToolTip(tip);
}

void QelCbCalc::layoutControl()
{
    // The control keeps the height of one line of text in the text box's font size.
    QFont own = font();
    own.setPointSizeF(ui.txtCalc->font().pointSizeF());
    const int heightPixels = twipsToPixels(QFontMetrics(own).height() * twipsPerPixel + 125);
    if (height() != heightPixels)
        setFixedHeight(heightPixels);

    ui.txtCalc->setGeometry(0, 0, width(), height());
    const int buttonPixels = twipsToPixels(mButtonWidth);
    ui.cmdDrop->setGeometry(twipsToPixels(ui.txtCalc->width() * twipsPerPixel - mButtonWidth - 25),
                            twipsToPixels(35), buttonPixels,
                            ui.txtCalc->height() - twipsToPixels(60));

    // Right-aligned text stops short of the button: the margin the edit control takes from
    // the high word of this value.
    const qint64 marginValue =
        qRound64(111111.0 * buttonPixels * twipsPerPixel / 1.5 / twipsPerPixel);
    ui.txtCalc->setTextMargins(0, 0, int(marginValue >> 16), 0);
}

// ---- The calculator

CalcOptions QelCbCalc::calcOptions() const
{
    CalcOptions options;
    options.backColor = mCalcBackColor;
    options.numberColor = mCalcNumberColor;
    options.memoryColor = mCalcMemoryColor;
    options.opsColor = mCalcOpsColor;
    options.buttonColor = mCalcButtonColor;
    options.cancelColor = mCalcCancelColor;
    options.memStatBackColor = mCalcMemStatBackColor;
    options.memStatColor = mCalcMemStatColor;
    options.advOpsColor = mCalcAdvOpsColor;
    options.mousePointer = mCalcMousePointer;
    options.mouseIcon = mCalcMouseIcon;
    options.outputFormat = mOutPutFormat;
    return options;
}

bool QelCbCalc::isDropped() const
{
    return mDrop->isOpen();
}

void QelCbCalc::dropCalculator(int pendingOperator)
{
    mDrop->open(calcOptions(), false, pendingOperator);
}

// A press on the drop button opens the calculator in run mode only.
void QelCbCalc::dropFromButton()
{
    if (mSite && mSite->ambientUserMode())
        mDrop->open(calcOptions(), true);
}

void QelCbCalc::takeDisplay(const QString &display)
{
    // A display that is no number (the division message) leaves Value as it was, shown in
    // the output format again.
    const auto number = mNumberText.read(display);
    setValue(number.value_or(mValue));
    selectToEnd();
}

void QelCbCalc::putText(const QString &text)
{
    // The caret goes to the start of a text the program puts, so that "from the caret to the
    // end" selects the whole value and typing replaces it.
    mProgramText = text;
    ui.txtCalc->setText(text);
    ui.txtCalc->setCursorPosition(0);
}

void QelCbCalc::selectToEnd()
{
    // From the caret to the end; a single-line box always shows its first line.
    QLineEdit *text = ui.txtCalc;
    const int caret = text->cursorPosition();
    text->setSelection(caret, text->text().length() - caret);
}
