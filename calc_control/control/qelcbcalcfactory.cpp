/*
 * One factory object, made on first use, reports the control's class and program ids from
 * OrvaneIds and creates each QelCbCalc under the given parent.
 */
#include "control/qelcbcalcfactory.h"

#include "control/orvaneids.h"
#include "control/qelcbcalc.h"

QelCbCalcFactory &QelCbCalcFactory::instance()
{
    static QelCbCalcFactory factory;
    return factory;
}

QString QelCbCalcFactory::classId() const
{
    return QString::fromLatin1(OrvaneIds::controlClassId);
}

QString QelCbCalcFactory::progId() const
{
    return QString::fromLatin1(OrvaneIds::controlProgId);
}

QWidget *QelCbCalcFactory::createInstance(QWidget *parent)
{
    return new QelCbCalc(parent);
}
