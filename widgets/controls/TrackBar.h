#pragma once

#include <QSlider>

// A horizontal slider over a real-valued range without steps: Qt's slider works in integers,
// so it runs in hundredths of a unit and reports the value as a float. Its focus shows only to a
// player who moves around by keys (FocusRing).
class TrackBar : public QSlider {
    Q_OBJECT
public:
    static constexpr int Resolution = 100; // slider positions per unit

    explicit TrackBar(QWidget* parent = nullptr);

    void SetRange(float min, float max);
    float Value() const;
    void SetValue(float value);

signals:
    void Change();

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
};
