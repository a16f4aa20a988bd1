#include "control/controlmember.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace {

// Standard identifiers of the enabled property, the About box method and the font property.
constexpr qint32 dispIdEnabled = -514;
constexpr qint32 dispIdAboutBox = -552;
constexpr qint32 dispIdFont = -512;

using M = ControlMember;
using P = ControlMember::Persist;
using K = ControlMember::Kind;

constexpr ControlMember members[] = {
    {"BackColor", 0x68030014, 240,
     "Renvoie ou définit la couleur d'arrière-plan utilisée pour afficher le texte et les "
     "graphiques d'un objet.",
     "Apparence", false, P::Put, K::Color, 0x80000005u, 1, 1},
    {"ForeColor", 0x68030013, 450, "Renvoie ou définit la couleur du texte du ComboBox", nullptr,
     false, P::Put, K::Color, 0x80000008u, 2, 1},
    {"hWnd", 0x68030012, -1, nullptr, nullptr, false},
    {"ButtonWidth", 0x68030011, 270, "Renvoie ou définit la largeur du bouton du ComboBox.",
     nullptr, false, P::Field, K::Int16, 260, 6, 1},
    {"Value", 0x68030010, 470, "Renvoie ou définit la valeur du nombre affiché.", "Divers", false,
     P::Field, K::Double, 0, 7, 1},
    {"CalcBackColor", 0x6803000F, 330,
     "Renvoie ou définit la couleur d'arriere plan de la calculatrice.", nullptr, false, P::Field,
     K::Color, 0x8000000Fu, 8, 1},
    {"CalcNumberColor", 0x6803000E, 410,
     "Renvoie ou définit la couleur du texte des boutons ( 0-9;,;+/-) de la calculatrice.", nullptr,
     false, P::Field, K::Color, 0xFF0000u, 9, 1},
    {"CalcMemoryColor", 0x6803000D, 360,
     "Renvoie ou définit la couleur du texte des boutons (MC,MR,MS,M+).", nullptr, false, P::Field,
     K::Color, 255, 10, 1},
    {"CalcOpsColor", 0x6803000C, 440,
     "Renvoie ou définit la couleur du texte des boutons (+,-,x,÷,=)", nullptr, false, P::Field,
     K::Color, 255, 11, 1},
    {"CalcButtonColor", 0x6803000B, 340,
     "Renvoie ou définit la couleur de premier plan des boutons de la calculatrice.", nullptr,
     false, P::Field, K::Color, 0x8000000Fu, 12, 1},
    {"CalcCancelColor", 0x6803000A, 350,
     "Renvoie ou définit la couleur du texte des boutons (Back,CE,C).", nullptr, false, P::Field,
     K::Color, 192, 13, 1},
    {"Enabled", dispIdEnabled, 0,
     " Renvoie ou définit une valeur qui détermine si un objet peut répondre à des événements "
     "générés par l'utilisateur.",
     "Comportement", false, P::Put, K::Boolean, 1, 3, 1},
    {"Locked", 0x68030009, 0, "Détermine si un contrôle peut être modifié.", nullptr, false, P::Put,
     K::Boolean, 0, 5, 1},
    {"CalcMousePointer", 0x68030008, 400,
     "Renvoie ou définit une valeur indiquant le type de pointeur de la souris qui est affiché "
     "lorsque celle-ci se trouve au-dessus de la calculatrice au moment de l'exécution.",
     nullptr, false, P::Field, K::Int32, 0, 14, 1},
    {"CalcMouseIcon", 0x68030007, 390,
     "Renvoie ou définit une icône de souris personnalisée,lorsque la propriété CalcMousePointer "
     "à la valeur 99 (Custom).",
     nullptr, false, P::Field, K::Picture, M::NoPicture, 15, 2},
    {"ShowAboutFrm", dispIdAboutBox, 0, "Afiche la feuille A propos.", nullptr, true},
    {"CalcMemStatBackColor", 0x68030006, 370,
     "Renvoie ou définit la couleur d'arriere plan de la case indiquant l'état de la mémoire.",
     nullptr, false, P::Field, K::Color, 0x8000000Fu, 16, 2},
    {"CalcMemStatColor", 0x68030005, 380,
     "Renvoie ou définit la couleur du texte de la case indiquant si un nombre est en mémoire.",
     nullptr, false, P::Field, K::Color, 0, 17, 2},
    {"CalcAdvOpsColor", 0x68030004, 300,
     "Renvoie ou définit la couleur du texte des boutons ( sqrt,%,1/x).", nullptr, false, P::Field,
     K::Color, 0xC00000u, 18, 2},
    {"Font", dispIdFont, 0, "Renvoie un objet Font.", "Police", false, P::Put, K::Font, 0, 4, 1},
    {"Refresh", 0x60030029, -1, nullptr, nullptr, true},
    {"OutPutFormat", 0x68030003, 460,
     "Renvoie ou définit le format du nombre affiché après une opération ou lorsque le controle "
     "perd le focus.",
     nullptr, false, P::Put, K::Int32, 0, 19, 3},
    {"DisableButtonPicture", 0x68030002, 700,
     "Renvoie ou définit l'image du DropDown bouton lorsque la propriété Enable du contrôle est "
     "sur False.",
     nullptr, false, P::Put, K::Picture, M::NoPicture, 20, 4},
    {"DownButtonPicture", 0x68030001, 710,
     "Renvoie ou définit l'image du DropDown bouton lorsque celui ci est enfoncé.", nullptr, false,
     P::Put, K::Picture, M::NoPicture, 21, 4},
    {"ButtonPicture", 0x68030000, 690,
     "Renvoie ou définit un graphique à afficher dans un contrôle CommandButton, OptionButton ou "
     "CheckBox, si Style est à 1.",
     nullptr, false, P::Put, K::Picture, M::ArrowPicture, 22, 4},
};

constexpr std::size_t persistedCount =
    std::count_if(std::begin(members), std::end(members),
                  [](const ControlMember &member) { return member.isPersisted(); });

} // namespace

std::span<const ControlMember *const> ControlMember::persisted()
{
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

std::span<const ControlMember> ControlMember::all()
{
    return members;
}

const ControlMember *ControlMember::find(const char *name)
{
    for (const ControlMember &member : members) {
        if (std::strcmp(member.name, name) == 0)
            return &member;
    }
    return nullptr;
}
