// One pin group of the main window: a view of one port's eight output boxes, in a frame whose
// caption holds the port chooser ("Port [C] Output"). The window keeps every port's ticks; it
// offers the ports of the device that the last read found and shows one of them, and the user
// may choose another. A choice changes which port the boxes stand for, their captions ("C0" to
// "C7") and, as the window sets it, which of them are enabled and which are ticked: those of
// the port now shown. A tick by the user goes to the window as PinTicked, for the port shown.
#pragma once

#include "generate/Settings.h"

#include <QGroupBox>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;

namespace quorvane::ui {

class TPinGroup : public QGroupBox {
    Q_OBJECT
public:
    // The group of `port`, its boxes named CheckBox<firstBox> onwards, its chooser `chooserName`.
    TPinGroup(char port, int firstBox, const char* chooserName, QWidget* parent);

    using TBoxes = std::array<QCheckBox*, 8>; // pin n is box n

    char Port() const { return port_; }
    const TBoxes& Boxes() const { return boxes_; }
    QComboBox* Chooser() const { return chooser_; }
    TPinChecks Checks() const;
    // Ticks the boxes as `checks` says, raising nothing.
    void ShowChecks(const TPinChecks& checks);

    // Offers the ports `letters` ("BCD") in the chooser and shows `port`, which need not be one
    // of them; raises nothing.
    void Offer(const std::string& letters, char port);
    // The caption leaves a gap for the chooser, which stands in it above the boxes: once the
    // boxes are placed, and again whenever the group's size or font changes.
    void PlaceChooser();

signals:
    // The user chose another port; Port() is the new one.
    void PortChosen();
    // The user ticked or cleared pin `pin` of Port().
    void PinTicked(int pin, bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Show(char port);

    char port_;
    TBoxes boxes_;
    QComboBox* chooser_;
};

} // namespace quorvane::ui
