#pragma once

#include <QPixmap>
#include <QtGlobal>

// What the calculator takes from the control that opens it, as a value: the colours of its
// keys and surface (OLE colours), its mouse pointer, and the output format of its results.
struct CalcOptions
{
    quint32 backColor = 0x8000000Fu;
    quint32 numberColor = 0xFF0000u;
    quint32 memoryColor = 255;
    quint32 opsColor = 255;
    quint32 buttonColor = 0x8000000Fu;
    quint32 cancelColor = 192;
    quint32 memStatBackColor = 0x8000000Fu;
    quint32 memStatColor = 0;
    quint32 advOpsColor = 0xC00000u;
    int mousePointer = 0;
    QPixmap mouseIcon;
    int outputFormat = 0;
};
