#include "shell/ProgramBlock.h"
#include "shell/ShellState.h"

#include "platform/Fatal.h"

int main(int argc, char* argv[])
{
    ShellApplication app(argc, argv);
    try {
        ProgramBlock program(QApplication::arguments().mid(1));
        if (!program.start())
            return 0;  // the copy that already runs has come to the front
        return app.exec();
    } catch (const platform::ProgramEnded&) {
        return 1;
    } catch (const std::exception& e) {
        BDVEXEP(QString::fromLocal8Bit(e.what()));
    }
}
