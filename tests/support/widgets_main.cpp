#include <QApplication>
#include <QTemporaryFile>
#include <gmock/gmock.h>

int main(int argc, char* argv[])
{
    testing::InitGoogleMock(&argc, argv);
    // Forms are tried on the smallest screen in use, so that what the tests and their screenshots see is what the
    // users do. A larger screen stands to its right, for the windows that grow with the screen.
    QTemporaryFile screens;
    screens.open();
    screens.write(R"({"screens": [{"name": "Laptop", "x": 0, "y": 0, "width": 1366, "height": 768},
                                   {"name": "Monitor", "x": 1366, "y": 0, "width": 1920, "height": 1080}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
