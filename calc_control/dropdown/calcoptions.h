#pragma once

#include <QPixmap>
#include <QtGlobal>

// What the calculator takes from the control that opens it, as a value: the colours of its
// keys and surface (OLE colours), its mouse pointer, and the output format of its results.
// The control gives every one; none has a default here.
struct CalcOptions
{
    quint32 backColor = 0;
    quint32 numberColor = 0;
    quint32 memoryColor = 0;
    quint32 opsColor = 0;
    quint32 buttonColor = 0;
    quint32 cancelColor = 0;
    quint32 memStatBackColor = 0;
    quint32 memStatColor = 0;
    quint32 advOpsColor = 0;
    int mousePointer = 0;
    QPixmap mouseIcon;
    int outputFormat = 0;
};
