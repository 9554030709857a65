#pragma once

#include <QSpinBox>

// A spin box whose value only steps: its text shows the number but takes no typing, shows no
// text cursor, keeps no selection and offers no menu. The steps are its buttons, the wheel, and
// while it has the focus the keys: Up and Down one step, Page Up and Page Down ten, Home and End
// to its minimum and maximum, always within its range. Tab reaches it; a click on it leaves the
// focus where it was, so that pressing a step changes the value and nothing else. Its focus
// shows only to a player who moves around by keys (FocusRing).
class StepSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit StepSpinBox(QWidget* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionSpinBox* option) const override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
