// A test hook loaded into the real program with LD_PRELOAD; it never ships.
// When the program quits it writes every edit field's name and text to the
// file named by HUMIDITY_PROBE_OUT, so a test can read what the window held.

#include <QApplication>
#include <QFile>
#include <QLineEdit>

namespace {

void installProbe()
{
    const QString path = qEnvironmentVariable("HUMIDITY_PROBE_OUT");
    if (path.isEmpty())
        return;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [path] {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                file.write((edit->objectName() + u'=' + edit->text() + u'\n').toUtf8());
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
