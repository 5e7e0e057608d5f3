// The floor of any Qt Widgets program here: an empty window of the main window's size, shown.
// With --text the window also shows one line of text, which costs the font set-up (fontconfig,
// FreeType) that any window with a caption or a label pays; the benchmark shows both.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Floor");
    window.resize(647, 739);
    if (withText)
        (new QLabel("Asm-Header-File:", &window))->move(8, 8);
    window.show();
    return QApplication::exec();
}
