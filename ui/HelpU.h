// The help window: created hidden at start-up, shown by "Help me!", hidden again by its close box.
#pragma once

#include <QWidget>

class TForm2 : public QWidget {
public:
    explicit TForm2(QWidget* parent = nullptr);
};

// The help window instance, created by the program's main routine.
extern TForm2* Form2;
