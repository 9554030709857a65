// The floor for a glow pulsing on screen: the least a Qt program can do to change a strip of
// its window 24 times a second. A timer at 24 Hz asks for a repaint of a 411x110 widget, which
// fills two rectangles. What this costs is mostly the windowing system's round trips around
// each flush of the backing store, not the painting, so a pulsing glow can come close to it but
// not below it; bench/idle_cpu.sh measures the game beside it.
#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace {

class PulseStrip : public QWidget {
public:
    void step() {
        step_ = (step_ + 1) % 24;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // One visible change per tick, as one softness step of a glow would be.
        p.fillRect(rect().adjusted(20, 20, -20, -20), QColor(0, 206, 209, 40 + 8 * step_));
    }

private:
    int step_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PulseStrip strip;
    strip.setWindowTitle(QStringLiteral("Pulse reference"));
    strip.resize(411, 110);

    QTimer timer;
    timer.setInterval(std::chrono::milliseconds(1000 / 24));
    QObject::connect(&timer, &QTimer::timeout, &strip, &PulseStrip::step);
    timer.start();

    strip.show();
    return QApplication::exec();
}
