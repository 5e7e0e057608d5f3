#include "ui/HelpU.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setObjectName("Form2");
    setWindowTitle("Help on Quorvane");
    setGeometry(257, 48, 434, 641);
    // Closing the help window only hides it; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}
