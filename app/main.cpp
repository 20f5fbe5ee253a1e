#include "model/ParamTables.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("JOV6600/WEZ6600 Programming Software"));
    platform::WidgetPrompter prompter;
    platform::installPrompter(&prompter);
    INITIALIZE_TABLES();
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.resize(800, 600);
    window.show();
    return app.exec();
}
