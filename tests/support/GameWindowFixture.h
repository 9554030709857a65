#pragma once

#include "ManualAnimationDriver.h"

#include "ui/Num_lineup16_Unit1.h"

#include <QTest>
#include <memory>

// The game's main window, shown offscreen, with animation time in the test's hands.
class GameWindowFixture {
protected:
    bool openWindow() {
        driver = std::make_unique<ManualAnimationDriver>();
        form = std::make_unique<TForm1>();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    void closeWindow() {
        form.reset();
        driver.reset();
    }

    std::unique_ptr<ManualAnimationDriver> driver;
    std::unique_ptr<TForm1> form;
};
