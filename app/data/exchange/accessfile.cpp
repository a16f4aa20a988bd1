#include "data/exchange/accessfile.h"

#include <QFile>

bool AccessFile::hasAccessHeader(const QString &path)
{
    // Page 0 of every Jet 3 and Jet 4 file starts with these bytes, the format's own name.
    static const QByteArray magic = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(magic.size()) == magic;
}
