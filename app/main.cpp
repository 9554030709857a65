#include "ui/Num_lineup16_Unit1.h"
#include "ui/TilesVersionUnit2.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The main window is the first one; the about window waits hidden until asked for.
    TForm1 Form1;
    TForm2 Form2;
    Form1.show();
    return QApplication::exec();
}
