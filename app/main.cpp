// Humidity: the calculator window.

#include "system/application_title.h"
#include "ui/qt/Main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The title of the program's message boxes comes from its file name;
    // the window keeps its own caption.
    QCoreApplication::setApplicationName(humidity::system::applicationTitle(QCoreApplication::applicationFilePath()));
    QGuiApplication::setDesktopFileName(QStringLiteral("humidity"));
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
