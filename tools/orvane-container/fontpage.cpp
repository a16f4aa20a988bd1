/*
 * Edits one font property at a time: the combo box picks the property, showProperty fills the
 * family, size and style fields from its current value, and any field change rebuilds a font and
 * records it as that property's edit. The mShowing flag keeps the filling-in from counting as an
 * edit.
 */
#include "orvane-container/fontpage.h"

#include <QFont>
#include <QSignalBlocker>

FontPage::FontPage(QWidget *parent)
    : StandardPage(parent)
{
    ui.setupUi(this);
    connect(ui.cmbProperty, &QComboBox::currentTextChanged, this, &FontPage::showProperty);
    connect(ui.cmbFont, &QFontComboBox::currentFontChanged, this, &FontPage::fontEdited);
    connect(ui.spnSize, &QDoubleSpinBox::valueChanged, this, &FontPage::fontEdited);
    for (QCheckBox *box : {ui.chkBold, ui.chkItalic, ui.chkUnderline, ui.chkStrikeOut})
        connect(box, &QCheckBox::toggled, this, &FontPage::fontEdited);
}

bool FontPage::takes(const QMetaProperty &property) const
{
    return property.metaType().id() == QMetaType::QFont;
}

void FontPage::setObjects(const QList<QObject *> &objects)
{
    StandardPage::setObjects(objects);
    // Blocking the combo stops clearing and refilling from calling showProperty for passing names;
    // the final current name is shown once, below.
    const QSignalBlocker blocker(ui.cmbProperty);
    ui.cmbProperty->clear();
    ui.cmbProperty->addItems(propertyNames());
    setEnabled(!propertyNames().isEmpty());
    showProperty(ui.cmbProperty->currentText());
}

void FontPage::showProperty(const QString &name)
{
    if (name.isEmpty())
        return;
    const QFont font = currentValue(name).value<QFont>();
    // Filling the fields in is not an edit.
    mShowing = true;
    ui.cmbFont->setCurrentFont(font);
    // A pixel-sized or unset font has no positive point size, so the spin box gets the fixed 8.25
    // instead.
    ui.spnSize->setValue(font.pointSizeF() > 0 ? font.pointSizeF() : 8.25);
    ui.chkBold->setChecked(font.bold());
    ui.chkItalic->setChecked(font.italic());
    ui.chkUnderline->setChecked(font.underline());
    ui.chkStrikeOut->setChecked(font.strikeOut());
    ui.lblSample->setFont(font);
    mShowing = false;
}

QFont FontPage::chosenFont() const
{
    // Starting from the current value keeps whatever attributes the page has no field for.
    QFont font = currentValue(ui.cmbProperty->currentText()).value<QFont>();
    font.setFamilies({ui.cmbFont->currentFont().family()});
    font.setPointSizeF(ui.spnSize->value());
    font.setBold(ui.chkBold->isChecked());
    font.setItalic(ui.chkItalic->isChecked());
    font.setUnderline(ui.chkUnderline->isChecked());
    font.setStrikeOut(ui.chkStrikeOut->isChecked());
    return font;
}

void FontPage::fontEdited()
{
    if (mShowing || ui.cmbProperty->currentText().isEmpty())
        return;
    const QFont font = chosenFont();
    ui.lblSample->setFont(font);
    edit(ui.cmbProperty->currentText(), font);
}
