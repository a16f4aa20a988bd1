#pragma once

#include "ui_helpguide.h"

#include <QDialog>

// "Aide": a short guide to the logbook in French, from the first aircraft to the backups.
class HelpGuide : public QDialog
{
    Q_OBJECT

public:
    explicit HelpGuide(QWidget *parent = nullptr);

private:
    Ui::HelpGuide ui;
};
