/*
 * Builds the library's About dialog: it fills the title and labels from the version information
 * and from the file name the library was loaded from. The mail and web labels get a hand pointer
 * drawn from a text table, and the dialog's event filter turns a left click on either label into
 * opening its link through the desktop. The constructor styles the labels before filling their
 * texts, so each label sizes itself to its final text.
 */
#include "control/frmabout.h"

#include "control/orvaneversioninfo.h"
#include "hosting/olecolor.h"

#include <QBitmap>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QUrl>

#include <dlfcn.h>

namespace {

// The links' pointer: a monochrome pointing hand, 32 x 32, pointing at 12, 4.
// '#' black, '.' white, ' ' transparent.
constexpr const char *handRows[] = {
    "                                ", "                                ",
    "                                ", "           ##                   ",
    "          #..#                  ", "          #..#                  ",
    "          #..#                  ", "          #..#                  ",
    "          #..###                ", "          #..#..###             ",
    "          #..#..#..###          ", "      ##  #..#..#..#..#         ",
    "     #..###..#..#..#..#         ", "     #................#         ",
    "     #................#         ", "      #...............#         ",
    "      #...............#         ", "       #..............#         ",
    "       #.............#          ", "        #............#          ",
    "        #...........#           ", "         #..........#           ",
    "         #..........#           ", "         ############           ",
};

// Each table row is one image row. A space leaves both bits 0, which is transparent. A '#' sets
// bit and mask, which is black, and a '.' sets only the mask, which is white. Rows the table does
// not reach stay transparent because both images are filled with 0 first.
QCursor handCursor()
{
    constexpr int size = 32;
    QImage bits(size, size, QImage::Format_Mono);
    QImage mask(size, size, QImage::Format_Mono);
    // Index 1 is black, so that a set bit paints black where the mask is set too.
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bits.fill(0);
    mask.fill(0);
    int row = 0;
    for (const char *line : handRows) {
        // Stopping at the terminator or at 32 keeps a short or long row inside the 32-pixel
        // images.
        for (int column = 0; column < size && line[column] != '\0'; ++column) {
            if (line[column] == ' ')
                continue;
            bits.setPixel(column, row, line[column] == '#' ? 1 : 0);
            mask.setPixel(column, row, 1);
        }
        ++row;
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), 12, 4);
}

void setTextColor(QLabel *label, quint32 oleColor)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, OleColor::toColor(oleColor));
    label->setPalette(palette);
}

void setSizedText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

FrmAbout::FrmAbout(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Freezes the size the form was laid out at, so the dialog cannot be resized.
    setFixedSize(size());
    setTextColor(ui.lblControlInfo, 0x800000u);
    setTextColor(ui.lblEmail, 0x8000000Du);
    setTextColor(ui.lblUrl, 0xFF0000u);
    const QCursor hand = handCursor();
    ui.lblEmail->setCursor(hand);
    ui.lblUrl->setCursor(hand);
    // A QLabel has no click signal, so the releases over these two labels come through eventFilter
    // instead.
    ui.lblEmail->installEventFilter(this);
    ui.lblUrl->installEventFilter(this);
    connect(ui.cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the texts last; setSizedText calls adjustSize, so each label grows to fit its text.
    fillTexts();
}

// dladdr on one of this library's own functions finds the shared object holding it, and
// completeBaseName drops the directory and the last suffix: "/usr/lib/Orvane.so" gives "Orvane". A
// failed lookup or an empty file name falls back to OrvaneIds::libraryName.
QString FrmAbout::libraryBaseName()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&FrmAbout::libraryBaseName), &info) == 0 ||
        !info.dli_fname || info.dli_fname[0] == '\0')
        return QString::fromLatin1(OrvaneIds::libraryName);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).completeBaseName();
}

void FrmAbout::fillTexts()
{
    const QString name = libraryBaseName();
    setWindowTitle(QStringLiteral("À propos de ") + name);
    // With the name "Orvane", major 1 and minor 2, this reads "Orvane.ocx  V1.2.0", since the
    // revision is fixed at 0.
    setSizedText(ui.lblControlInfo, QStringLiteral("%1.ocx  V%2.%3.%4")
                                        .arg(name)
                                        .arg(OrvaneVersionInfo::major)
                                        .arg(OrvaneVersionInfo::minor)
                                        .arg(OrvaneVersionInfo::revision));
    setSizedText(ui.lblcopyright, QString::fromUtf8(OrvaneVersionInfo::legalCopyright));
    setSizedText(ui.lblEmail, QString::fromLatin1(OrvaneVersionInfo::makerEmail));
    setSizedText(ui.lblUrl, QString::fromLatin1(OrvaneVersionInfo::makerWebAddress));
}

bool FrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *label = qobject_cast<QLabel *>(watched);
        // A click: released over the label it was pressed on.
        if (label && mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            // The mail label's text becomes a "mailto:" link, and the web label's text is used as
            // it stands.
            if (label == ui.lblEmail)
                openLink(QUrl(QStringLiteral("mailto:") + ui.lblEmail->text()));
            else if (label == ui.lblUrl)
                openLink(QUrl(ui.lblUrl->text()));
        }
    }
    // Passing every event on to the base class means the release is never swallowed, so the label
    // still receives it.
    return QDialog::eventFilter(watched, event);
}

void FrmAbout::openLink(const QUrl &url)
{
    // A desktop without a mail program or browser simply does nothing.
    QDesktopServices::openUrl(url);
}
