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

} // namespace

QelCbCalc::QelCbCalc(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    ++sAlive;
    setFocusProxy(ui.txtCalc);
    mDrop = std::make_unique<CalculatorDrop>(*ui.txtCalc, *ui.cmdDrop);
    connect(mDrop.get(), &CalculatorDrop::openRequested, this, &QelCbCalc::dropFromButton);
    connect(mDrop.get(), &CalculatorDrop::closed, this, &QelCbCalc::takeDisplay);
    NumberBox &box = *this; // the entry sees the control only through its number box
    mTextEntry = std::make_unique<TextEntry>(box, *ui.txtCalc);
    readLocale();
    putDefaults();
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

QFont QelCbCalc::ambientFont() const
{
    return mSite ? mSite->ambientFont() : QFont();
}

void QelCbCalc::initNew()
{
    readLocale();
    putDefaults();
}

void QelCbCalc::putDefaults()
{
    const QScopedValueRollback quiet(mQuiet, true);
    for (const ControlMember *member : ControlMember::persisted())
        setProperty(member->name, member->defaultFor(ambientFont()));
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
        const QVariant stored =
            bag.read(QLatin1String(member->name), member->defaultFor(ambientFont()));
        // A stored value of the wrong kind skips its step.
        const std::optional<QVariant> value = member->loaded(stored);
        if (!value)
            continue;
        const QScopedValueRollback quiet(mQuiet, member->persist == ControlMember::Persist::Field);
        setProperty(member->name, *value);
    }
}

void QelCbCalc::writeProperties(PropertyBag &bag) const
{
    // A cleared drop button picture differs from its default, the arrow, and so is written as
    // an explicit "no picture": the designer's choice comes back as it was left.
    for (const ControlMember *member : ControlMember::persisted())
        bag.write(QLatin1String(member->name), member->stored(property(member->name)),
                  member->defaultFor(ambientFont()));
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
    mNumberText.writeFormatted(value, mOptions.outputFormat, text);
    if (const auto number = mNumberText.read(text))
        mValue = *number;
    mNumberText.appendSeparator(text);
    putText(text);
    notifyChanged("Value");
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

void QelCbCalc::setFontProperty(const QFont &font)
{
    mFont = font;
    ui.txtCalc->setFont(font);
    layoutControl();
    update();
    notifyChanged("Font");
}

Orvane::OutputFormatConstants QelCbCalc::OutPutFormat() const
{
    return Orvane::OutputFormatConstants(mOptions.outputFormat);
}

void QelCbCalc::setOutPutFormat(Orvane::OutputFormatConstants format)
{
    mOptions.outputFormat = format;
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

bool QelCbCalc::isDropped() const
{
    return mDrop->isOpen();
}

void QelCbCalc::dropCalculator(int pendingOperator)
{
    mDrop->open(mOptions, false, pendingOperator);
}

// A press on the drop button opens the calculator in run mode only.
void QelCbCalc::dropFromButton()
{
    if (mSite && mSite->ambientUserMode())
        mDrop->open(mOptions, true);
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
