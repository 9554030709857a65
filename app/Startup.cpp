#include "Startup.h"

#include "app/AfterFirstPaint.h"
#include "resources/AppIcon.h"
#include "resources/Fonts.h"
#include "ui/Num_lineup16_Unit1.h"
#include "ui/TilesVersionUnit2.h"
#include "ui/accessibility/GameAccessibility.h"

#include <QApplication>
#include <QPointer>

int runGame(const std::function<void(TForm1&, TForm2&)>& started) {
    // Japanese text must render on machines without a Japanese font of their own, and look
    // the same on those with one.
    useInterfaceFont();
    QGuiApplication::setDesktopFileName(applicationId());
    QCoreApplication::setApplicationVersion(applicationVersion());

    // Before the windows: Qt keeps the first interface it builds for a widget.
    InstallGameAccessibility();
    // The main window is the first one; the about window waits hidden until asked for.
    TForm1 Form1;
    MakeGameAccessible(Form1);
    // Drawing the icon at the sizes the window system asks for was 8 % of the work before the
    // first paint, and nobody sees it before the window itself; nor the hidden parts of the
    // main window, which are polished now so that the first game finds them ready.
    new AfterFirstPaint([form = QPointer<TForm1>(&Form1)] {
        QApplication::setWindowIcon(applicationIcon());
        if (form)
            form->PolishHiddenParts();
    });
    TForm2 Form2;
    Form1.Form2 = &Form2;
    Form1.show();
    if (started)
        started(Form1, Form2);
    return QApplication::exec();
}
