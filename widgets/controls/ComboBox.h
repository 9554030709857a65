#pragma once

#include <QComboBox>

// A combo box whose focus shows only to a player who moves around by keys (FocusRing): a
// style sheet's :focus rule would otherwise draw it after every click.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
};
