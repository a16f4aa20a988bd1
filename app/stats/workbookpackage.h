#pragma once

#include <QByteArray>
#include <QString>

// A workbook file as the zip package it is, for the parts the workbook writer cannot make.
class WorkbookPackage
{
public:
    // Puts new contents into an existing part of the package at path. The package is rewritten
    // under another name and then moved over the old one, so it is never left half-written.
    // Returns the error text, empty on success; on error the file is as it was.
    static QString replacePart(const QString &path, const QString &partName,
                               const QByteArray &contents);
};
