#pragma once

#include "ui_abouttarvelin.h"

#include <QDialog>

// "À propos de Tarvelin": the version and licence, where the logbook and its backups are, and
// the versions of Qt and SQLite the program runs on (what a support question needs first).
class AboutTarvelin : public QDialog
{
    Q_OBJECT

public:
    // The logbook the program has open; its backups lie beside it.
    explicit AboutTarvelin(const QString &logbookPath, QWidget *parent = nullptr);

private:
    Ui::AboutTarvelin ui;
};
