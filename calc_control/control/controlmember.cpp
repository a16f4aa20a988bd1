/*
 * Holds the control's whole member table as compile-time data and the value kinds that turn
 * persisted values into what the bag stores and back. Each kind pairs the type a value is stored
 * as with a check that a value read from the bag passes before it reaches the property; the checks
 * reject wrong types and out-of-range integers instead of converting them. persisted() orders the
 * table by save order once, and defaultFor, stored and loaded go through each member's kind
 * pointer.
 */
#include "control/controlmember.h"

#include "control/dropbutton.h"

#include <QFont>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

// One kind of persisted value: the type the bag stores, and the check a stored value passes on
// its way into the property. A value of another type, out of range, or a text where a number
// is wanted gives nothing, and its load step is skipped.
struct ValueKind
{
    // The type stored() converts a property value to before the bag writes it.
    QMetaType stored;
    // Returns nothing for a value it refuses, so the caller skips that member's load step.
    std::optional<QVariant> (*load)(const QVariant &stored);
};

namespace {

// Any type other than Boolean and text counts as a number, so a stored "12" or true is refused
// even though Qt could convert it.
bool isNumber(const QVariant &value)
{
    const int type = value.metaType().id();
    return type != QMetaType::Bool && type != QMetaType::QString;
}

// The range is checked in 64 bits before narrowing. For short, 40000 is refused. For the colour
// kind, -1 passes and T(value) wraps it to 0xFFFFFFFF, which is how a colour stored signed comes
// back.
template <typename T, qint64 min, qint64 max>
std::optional<QVariant> loadInteger(const QVariant &stored)
{
    if (!isNumber(stored) || !stored.canConvert<qint64>())
        return std::nullopt;
    bool ok = false;
    const qint64 value = stored.toLongLong(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return QVariant::fromValue(T(value));
}

std::optional<QVariant> loadBoolean(const QVariant &stored)
{
    // Only a real Boolean passes; an integer 0 or 1 is refused.
    if (stored.metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return stored.toBool();
}

std::optional<QVariant> loadDouble(const QVariant &stored)
{
    if (!isNumber(stored) || !stored.canConvert<double>())
        return std::nullopt;
    bool ok = false;
    const double value = stored.toDouble(&ok);
    // A conversion that fails gives nothing rather than 0.
    return ok ? std::optional<QVariant>(value) : std::nullopt;
}

// A font, or its text as QFont::toString writes it.
std::optional<QVariant> loadFont(const QVariant &stored)
{
    // A stored font passes as it is; a text that QFont cannot parse gives nothing.
    if (stored.metaType().id() == QMetaType::QFont)
        return stored;
    QFont font;
    if (stored.metaType().id() == QMetaType::QString && font.fromString(stored.toString()))
        return font;
    return std::nullopt;
}

std::optional<QVariant> loadPicture(const QVariant &stored)
{
    // Pictures are stored as images but the property takes a pixmap, so an image is converted here
    // and a stored pixmap passes unchanged.
    if (stored.metaType().id() == QMetaType::QImage)
        return QPixmap::fromImage(stored.value<QImage>());
    if (stored.metaType().id() == QMetaType::QPixmap)
        return stored;
    return std::nullopt;
}

// An OLE colour: 32 bits, which older forms may have stored signed.
constexpr ValueKind color{QMetaType::fromType<uint>(), &loadInteger<uint, INT32_MIN, UINT32_MAX>};
constexpr ValueKind boolean{QMetaType::fromType<bool>(), &loadBoolean};
constexpr ValueKind int16{QMetaType::fromType<short>(), &loadInteger<short, INT16_MIN, INT16_MAX>};
constexpr ValueKind int32{QMetaType::fromType<int>(), &loadInteger<int, INT32_MIN, INT32_MAX>};
constexpr ValueKind number{QMetaType::fromType<double>(), &loadDouble};
constexpr ValueKind font{QMetaType::fromType<QFont>(), &loadFont};
// Stored as an image, which defaultFor's empty QImage and arrow image match.
constexpr ValueKind picture{QMetaType::fromType<QImage>(), &loadPicture};

// Standard identifiers of the enabled property, the About box method and the font property.
constexpr qint32 dispIdEnabled = -514;
// Negative identifiers are the standard ones; the rest of the table uses the control's own.
constexpr qint32 dispIdAboutBox = -552;
constexpr qint32 dispIdFont = -512;

using M = ControlMember;
using P = ControlMember::Persist;

// In type-library order. Each row gives name, dispatch identifier, help context, help string,
// category and method flag, then for persisted rows the persist mode, kind, default, save order
// and load phase. The three rows that stop at the method flag (hWnd, ShowAboutFrm, Refresh) keep
// Persist::None. The 22 persisted rows carry save orders 1 to 22, each exactly once, which
// persisted() relies on to fill its array by position.
constexpr ControlMember members[] = {
    {"BackColor", 0x68030014, 240,
     "Renvoie ou définit la couleur d'arrière-plan utilisée pour afficher le texte et les "
     "graphiques d'un objet.",
     "Apparence", false, P::Put, &color, 0x80000005u, 1, 1},
    {"ForeColor", 0x68030013, 450, "Renvoie ou définit la couleur du texte du ComboBox", nullptr,
     false, P::Put, &color, 0x80000008u, 2, 1},
    {"hWnd", 0x68030012, -1, nullptr, nullptr, false},
    {"ButtonWidth", 0x68030011, 270, "Renvoie ou définit la largeur du bouton du ComboBox.",
     nullptr, false, P::Field, &int16, 260, 6, 1},
    {"Value", 0x68030010, 470, "Renvoie ou définit la valeur du nombre affiché.", "Divers", false,
     P::Field, &number, 0, 7, 1},
    {"CalcBackColor", 0x6803000F, 330,
     "Renvoie ou définit la couleur d'arriere plan de la calculatrice.", nullptr, false, P::Field,
     &color, 0x8000000Fu, 8, 1},
    {"CalcNumberColor", 0x6803000E, 410,
     "Renvoie ou définit la couleur du texte des boutons ( 0-9;,;+/-) de la calculatrice.", nullptr,
     false, P::Field, &color, 0xFF0000u, 9, 1},
    {"CalcMemoryColor", 0x6803000D, 360,
     "Renvoie ou définit la couleur du texte des boutons (MC,MR,MS,M+).", nullptr, false, P::Field,
     &color, 255, 10, 1},
    {"CalcOpsColor", 0x6803000C, 440,
     "Renvoie ou définit la couleur du texte des boutons (+,-,x,÷,=)", nullptr, false, P::Field,
     &color, 255, 11, 1},
    {"CalcButtonColor", 0x6803000B, 340,
     "Renvoie ou définit la couleur de premier plan des boutons de la calculatrice.", nullptr,
     false, P::Field, &color, 0x8000000Fu, 12, 1},
    {"CalcCancelColor", 0x6803000A, 350,
     "Renvoie ou définit la couleur du texte des boutons (Back,CE,C).", nullptr, false, P::Field,
     &color, 192, 13, 1},
    {"Enabled", dispIdEnabled, 0,
     " Renvoie ou définit une valeur qui détermine si un objet peut répondre à des événements "
     "générés par l'utilisateur.",
     "Comportement", false, P::Put, &boolean, 1, 3, 1},
    {"Locked", 0x68030009, 0, "Détermine si un contrôle peut être modifié.", nullptr, false, P::Put,
     &boolean, 0, 5, 1},
    {"CalcMousePointer", 0x68030008, 400,
     "Renvoie ou définit une valeur indiquant le type de pointeur de la souris qui est affiché "
     "lorsque celle-ci se trouve au-dessus de la calculatrice au moment de l'exécution.",
     nullptr, false, P::Field, &int32, 0, 14, 1},
    {"CalcMouseIcon", 0x68030007, 390,
     "Renvoie ou définit une icône de souris personnalisée,lorsque la propriété CalcMousePointer "
     "à la valeur 99 (Custom).",
     nullptr, false, P::Field, &picture, M::NoPicture, 15, 2},
    {"ShowAboutFrm", dispIdAboutBox, 0, "Afiche la feuille A propos.", nullptr, true},
    {"CalcMemStatBackColor", 0x68030006, 370,
     "Renvoie ou définit la couleur d'arriere plan de la case indiquant l'état de la mémoire.",
     nullptr, false, P::Field, &color, 0x8000000Fu, 16, 2},
    {"CalcMemStatColor", 0x68030005, 380,
     "Renvoie ou définit la couleur du texte de la case indiquant si un nombre est en mémoire.",
     nullptr, false, P::Field, &color, 0, 17, 2},
    {"CalcAdvOpsColor", 0x68030004, 300,
     "Renvoie ou définit la couleur du texte des boutons ( sqrt,%,1/x).", nullptr, false, P::Field,
     &color, 0xC00000u, 18, 2},
    {"Font", dispIdFont, 0, "Renvoie un objet Font.", "Police", false, P::Put, &font, 0, 4, 1},
    {"Refresh", 0x60030029, -1, nullptr, nullptr, true},
    {"OutPutFormat", 0x68030003, 460,
     "Renvoie ou définit le format du nombre affiché après une opération ou lorsque le controle "
     "perd le focus.",
     nullptr, false, P::Put, &int32, 0, 19, 3},
    {"DisableButtonPicture", 0x68030002, 700,
     "Renvoie ou définit l'image du DropDown bouton lorsque la propriété Enable du contrôle est "
     "sur False.",
     nullptr, false, P::Put, &picture, M::NoPicture, 20, 4},
    {"DownButtonPicture", 0x68030001, 710,
     "Renvoie ou définit l'image du DropDown bouton lorsque celui ci est enfoncé.", nullptr, false,
     P::Put, &picture, M::NoPicture, 21, 4},
    {"ButtonPicture", 0x68030000, 690,
     "Renvoie ou définit un graphique à afficher dans un contrôle CommandButton, OptionButton ou "
     "CheckBox, si Style est à 1.",
     nullptr, false, P::Put, &picture, M::ArrowPicture, 22, 4},
};

// Counted at compile time so it can size the array that persisted() builds.
constexpr std::size_t persistedCount =
    std::count_if(std::begin(members), std::end(members),
                  [](const ControlMember &member) { return member.isPersisted(); });

} // namespace

std::span<const ControlMember *const> ControlMember::persisted()
{
    // Built once, on the first call. Each persisted member goes in the slot saveOrder - 1, so the
    // span comes out in save order whatever the table's order; for example, Enabled, the twelfth
    // row, lands in slot 2.
    static const auto inSaveOrder = [] {
        std::array<const ControlMember *, persistedCount> result{};
        for (const ControlMember &member : members) {
            if (member.isPersisted())
                result[std::size_t(member.saveOrder - 1)] = &member;
        }
        return result;
    }();
    return inSaveOrder;
}

QVariant ControlMember::defaultFor(const QFont &ambientFont) const
{
    Q_ASSERT(isPersisted());
    // Kinds are told apart by the address of their constexpr object, not by the stored type.
    if (kind == &font)
        return ambientFont;
    // ArrowPicture gives the drop button's arrow as an image; NoPicture gives an empty image.
    if (kind == &picture)
        return defaultValue == ArrowPicture ? DropButton::arrowBitmap().toImage() : QImage();
    // The number is converted to the kind's stored type: for ButtonWidth 260 becomes a short, for
    // Enabled 1 becomes true.
    return stored(defaultValue);
}

QVariant ControlMember::stored(const QVariant &property) const
{
    Q_ASSERT(isPersisted());
    QVariant value = property;
    value.convert(kind->stored);
    return value;
}

std::optional<QVariant> ControlMember::loaded(const QVariant &value) const
{
    Q_ASSERT(isPersisted());
    // Hands the bag's value to the kind's check; the result is what the property is set to, or
    // nothing.
    return kind->load(value);
}

std::span<const ControlMember> ControlMember::all()
{
    return members;
}

// Linear, case-sensitive search by exact name; an unknown name gives nullptr.
const ControlMember *ControlMember::find(const char *name)
{
    for (const ControlMember &member : members) {
        if (std::strcmp(member.name, name) == 0)
            return &member;
    }
    return nullptr;
}
