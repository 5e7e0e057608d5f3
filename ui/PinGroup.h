// One pin group of the main window: the eight output boxes of one port, in a frame whose caption
// holds the port chooser ("Port [C] Output"). The window offers the ports of the device that the
// last read found and shows one of them; the user may choose another. The boxes are the group's
// own: a choice changes which port they stand for, their captions ("C0" to "C7") and, as the
// window sets it, which of them are enabled, and leaves their ticks as they were. So the frame
// gets exactly the ticks that the group shows, for the port it shows.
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

    // Offers the ports `letters` ("BCD") in the chooser and shows `port`, which need not be one
    // of them; raises nothing.
    void Offer(const std::string& letters, char port);
    // The caption leaves a gap for the chooser, which stands in it above the boxes: once the
    // boxes are placed, and again whenever the group's size or font changes.
    void PlaceChooser();

signals:
    // The user chose another port; Port() is the new one.
    void PortChosen();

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
