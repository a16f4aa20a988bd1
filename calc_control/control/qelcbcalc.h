#pragma once

#include "control/numberbox.h"
#include "dropdown/calcoptions.h"
#include "dropdown/numbertext.h"
#include "hosting/hostedcontrol.h"
#include "ui_qelcbcalc.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <memory>

class ControlSite;
class CalculatorDrop;
class TextEntry;

// The numeric combo box: a text box showing a number and a drop button that opens the
// calculator below it. Its public interface is its meta-object: every property and method
// under its own name, for containers that bind late.
class QelCbCalc : public QWidget, public HostedControl, private NumberBox
{
    Q_OBJECT
    Q_INTERFACES(HostedControl)

    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int hWnd READ hWnd)
    Q_PROPERTY(short ButtonWidth READ ButtonWidth WRITE setButtonWidth)
    Q_PROPERTY(double Value READ Value WRITE setValue USER true)
    Q_PROPERTY(uint CalcBackColor READ CalcBackColor WRITE setCalcBackColor)
    Q_PROPERTY(uint CalcNumberColor READ CalcNumberColor WRITE setCalcNumberColor)
    Q_PROPERTY(uint CalcMemoryColor READ CalcMemoryColor WRITE setCalcMemoryColor)
    Q_PROPERTY(uint CalcOpsColor READ CalcOpsColor WRITE setCalcOpsColor)
    Q_PROPERTY(uint CalcButtonColor READ CalcButtonColor WRITE setCalcButtonColor)
    Q_PROPERTY(uint CalcCancelColor READ CalcCancelColor WRITE setCalcCancelColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProperty)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(
        MousePointerConstants CalcMousePointer READ CalcMousePointer WRITE setCalcMousePointer)
    Q_PROPERTY(QPixmap CalcMouseIcon READ CalcMouseIcon WRITE setCalcMouseIcon)
    Q_PROPERTY(uint CalcMemStatBackColor READ CalcMemStatBackColor WRITE setCalcMemStatBackColor)
    Q_PROPERTY(uint CalcMemStatColor READ CalcMemStatColor WRITE setCalcMemStatColor)
    Q_PROPERTY(uint CalcAdvOpsColor READ CalcAdvOpsColor WRITE setCalcAdvOpsColor)
    Q_PROPERTY(QFont Font READ Font WRITE setFontProperty)
    Q_PROPERTY(Orvane::OutputFormatConstants OutPutFormat READ OutPutFormat WRITE setOutPutFormat)
    Q_PROPERTY(QPixmap DisableButtonPicture READ DisableButtonPicture WRITE setDisableButtonPicture)
    Q_PROPERTY(QPixmap DownButtonPicture READ DownButtonPicture WRITE setDownButtonPicture)
    Q_PROPERTY(QPixmap ButtonPicture READ ButtonPicture WRITE setButtonPicture)

public:
    // Stored forms may hold any number here; the fixed type keeps every one a valid value.
    enum MousePointerConstants : int {
        Default = 0,
        Arrow = 1,
        Crosshair = 2,
        Ibeam = 3,
        IconPointer = 4,
        SizePointer = 5,
        SizeNESW = 6,
        SizeNS = 7,
        SizeNWSE = 8,
        SizeWE = 9,
        UpArrow = 10,
        Hourglass = 11,
        NoDrop = 12,
        ArrowHourglass = 13,
        ArrowQuestion = 14,
        SizeAll = 15,
        Custom = 99,
    };
    Q_ENUM(MousePointerConstants)

    explicit QelCbCalc(QWidget *parent = nullptr);
    ~QelCbCalc() override;

    // Controls of this class alive in the process; the library can unload at zero.
    static int aliveCount();

    // HostedControl
    void setClientSite(ControlSite *site) override;
    void initNew() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;
    void ambientChanged(const QString &name) override;

    uint BackColor() const { return mBackColor; }
    void setBackColor(uint color);
    uint ForeColor() const { return mForeColor; }
    void setForeColor(uint color);
    int hWnd() const;
    short ButtonWidth() const { return mButtonWidth; }
    void setButtonWidth(short width);
    double Value() const override { return mValue; }
    void setValue(double value) override;
    bool Enabled() const { return mEnabled; }
    void setEnabledProperty(bool enabled);
    bool Locked() const { return mLocked; }
    void setLocked(bool locked);
    QFont Font() const { return mFont; }
    void setFontProperty(const QFont &font);
    Orvane::OutputFormatConstants OutPutFormat() const;
    void setOutPutFormat(Orvane::OutputFormatConstants format);

    // The calculator's options: a put only keeps the value, which the calculator shows at its
    // next opening.
    uint CalcBackColor() const { return mOptions.backColor; }
    void setCalcBackColor(uint c) { putOption(mOptions.backColor, c, "CalcBackColor"); }
    uint CalcNumberColor() const { return mOptions.numberColor; }
    void setCalcNumberColor(uint c) { putOption(mOptions.numberColor, c, "CalcNumberColor"); }
    uint CalcMemoryColor() const { return mOptions.memoryColor; }
    void setCalcMemoryColor(uint c) { putOption(mOptions.memoryColor, c, "CalcMemoryColor"); }
    uint CalcOpsColor() const { return mOptions.opsColor; }
    void setCalcOpsColor(uint c) { putOption(mOptions.opsColor, c, "CalcOpsColor"); }
    uint CalcButtonColor() const { return mOptions.buttonColor; }
    void setCalcButtonColor(uint c) { putOption(mOptions.buttonColor, c, "CalcButtonColor"); }
    uint CalcCancelColor() const { return mOptions.cancelColor; }
    void setCalcCancelColor(uint c) { putOption(mOptions.cancelColor, c, "CalcCancelColor"); }
    uint CalcMemStatBackColor() const { return mOptions.memStatBackColor; }
    void setCalcMemStatBackColor(uint c)
    {
        putOption(mOptions.memStatBackColor, c, "CalcMemStatBackColor");
    }
    uint CalcMemStatColor() const { return mOptions.memStatColor; }
    void setCalcMemStatColor(uint c) { putOption(mOptions.memStatColor, c, "CalcMemStatColor"); }
    uint CalcAdvOpsColor() const { return mOptions.advOpsColor; }
    void setCalcAdvOpsColor(uint c) { putOption(mOptions.advOpsColor, c, "CalcAdvOpsColor"); }
    MousePointerConstants CalcMousePointer() const
    {
        return MousePointerConstants(mOptions.mousePointer);
    }
    void setCalcMousePointer(MousePointerConstants pointer)
    {
        putOption(mOptions.mousePointer, int(pointer), "CalcMousePointer");
    }
    QPixmap CalcMouseIcon() const { return mOptions.mouseIcon; }
    void setCalcMouseIcon(const QPixmap &icon)
    {
        putOption(mOptions.mouseIcon, icon, "CalcMouseIcon");
    }
    QPixmap DisableButtonPicture() const;
    void setDisableButtonPicture(const QPixmap &picture);
    QPixmap DownButtonPicture() const;
    void setDownButtonPicture(const QPixmap &picture);
    QPixmap ButtonPicture() const;
    void setButtonPicture(const QPixmap &picture);

    Q_INVOKABLE void ShowAboutFrm();
    Q_INVOKABLE void Refresh();

    // The property pages, in order; the container makes the standard ones (propertypage.h).
    Q_INVOKABLE QStringList PropertyPages() const;
    Q_INVOKABLE QWidget *CreatePropertyPage(const QString &name, QWidget *parent);

    // Member descriptions for containers: name, dispId, helpContext, helpString, category.
    Q_INVOKABLE QVariantList memberDescriptions() const;

    // True while this control's calculator is open.
    bool isDropped() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // NumberBox, for the text entry
    const NumberText &numberText() const override { return mNumberText; }
    const QString &programText() const override { return mProgramText; }
    void dropCalculator(int pendingOperator) override;

    void dropFromButton();
    void takeDisplay(const QString &display);
    void readLocale();
    QFont ambientFont() const;
    void putDefaults();
    void notifyChanged(const char *name);
    template <typename T> void putOption(T &option, const T &value, const char *name)
    {
        option = value;
        notifyChanged(name);
    }
    void layoutControl();
    void applyTextColors();
    void putText(const QString &text);
    void selectToEnd();
    void readPhase(const PropertyBag &bag, int phase);

    Ui::QelCbCalc ui;
    ControlSite *mSite = nullptr;
    NumberText mNumberText;
    QString mProgramText;
    // Set while loading or initialising: the container is not told of each property.
    bool mQuiet = false;
    // The properties' values; the member table gives each its default (putDefaults).
    double mValue{};
    short mButtonWidth{};
    bool mEnabled{};
    bool mLocked{};
    uint mBackColor{};
    uint mForeColor{};
    QFont mFont;
    // The calculator's colours, pointer and output format, handed to it at each opening.
    CalcOptions mOptions;
    // Goes before the text box does, so no focus change of a dying box reaches it.
    std::unique_ptr<TextEntry> mTextEntry;
    std::unique_ptr<CalculatorDrop> mDrop;
};
