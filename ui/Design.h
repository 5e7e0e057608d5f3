// The main window's design: its place and outer size on the screen, and every control's place
// and size within its parent, in pixels of the designed font (ui/Layout.h scales them). Each
// control is named by its designed object name, in the design's order. The window places its
// controls by walking these rows (TMainWindow::PlaceControls), and the layout test checks the shown
// window against the same rows. Where the window is larger than designed, the text box takes the
// room, the notes line below it widens, and the buttons keep to the bottom, "Help me!" and
// "Close" to the bottom right corner; where it is smaller (a small screen, a large text scale),
// the text box gives up height down to a few lines. The notes line grows by the lines its notes
// need, up to a few, and takes that height from the text box. The init routines' settings are
// the last row of the type group, below the pin groups.
#pragma once

#include <array>
#include <string_view>

namespace quorvane::ui {

// What a control does where the window is larger than designed, by the extra width and height.
enum class TGrowth {
    Stays,          // keeps its place and size
    Grows,          // by both
    WidensAtBottom, // by the width, and moves down by the height
    MovesDown,      // by the height
    MovesToCorner,  // right by the width, down by the height
};

struct TDesignedPlace {
    const char* Name;
    int Left, Top, Width, Height;
    TGrowth Growth = TGrowth::Stays;
};

// Not scaled: the place on the screen. Scaled: the outer size, the window manager's frame
// included (ui/WindowFrame.h).
inline constexpr TDesignedPlace MainWindowPlace = {"Form1", 95, 4, 647, 739};

// clang-format off
inline constexpr std::array<TDesignedPlace, 56> MainWindowDesign = {{
    {"GroupBox1",      8,   8, 617,  41},
    {"Label1",         8,  16,  80,  13},
    {"Edit1",         89,  14, 521,  21},
    {"GroupBox2",      8,  56, 617, 145},
    {"RadioGroup1",    8,  16, 601,  33},
    {"RadioButton8",  15,  30,  70,  17},
    {"RadioButton1",  96,  29,  65,  17},
    {"RadioButton2", 168,  29,  57,  17},
    {"RadioButton4", 232,  30,  73,  17},
    {"RadioButton5", 310,  30,  75,  17},
    {"RadioButton6", 392,  29,  65,  17},
    {"RadioButton3", 464,  30,  65,  17},
    {"RadioButton7", 536,  30,  65,  17},
    {"Label2",         8,  54,  52,  13},
    {"ComboBox2",     64,  51, 105,  21},
    {"Label5",       173,  54,  23,  13},
    {"Label3",       216,  54, 103,  13},
    {"Edit3",        320,  49,  41,  21},
    {"Label4",       368,  52,  42,  13},
    {"ComboBox1",    409,  50,  49,  21},
    {"CheckBox1",    478,  52, 137,  17},
    {"GroupBox4",      7,  73, 297,  41},
    {"CheckBox10",     8,  16,  33,  17},
    {"CheckBox11",    44,  16,  33,  17},
    {"CheckBox12",    79,  16,  33,  17},
    {"CheckBox13",   115,  16,  33,  17},
    {"CheckBox14",   151,  12,  41,  25},
    {"CheckBox15",   184,  16,  33,  17},
    {"CheckBox16",   220,  16,  33,  17},
    {"CheckBox17",   256,  16,  33,  17},
    {"GroupBox3",    312,  73, 297,  41},
    {"CheckBox2",      8,  16,  41,  17},
    {"CheckBox3",     43,  16,  35,  17},
    {"CheckBox4",     76,  16,  41,  17},
    {"CheckBox5",    112,  16,  33,  17},
    {"CheckBox6",    147,  16,  33,  17},
    {"CheckBox7",    183,  16,  33,  17},
    {"CheckBox8",    219,  16,  33,  17},
    {"CheckBox9",    255,  16,  33,  17},
    {"Label6",         8, 122,  56,  13},
    {"Edit4",         64, 118,  60,  21},
    {"Label7",       132, 122,  52,  13},
    {"Edit5",        184, 118,  34,  21},
    {"Label8",       226, 122,  74,  13},
    {"Edit6",        300, 118,  62,  21},
    {"Label9",       370, 122,  52,  13},
    {"Edit7",        422, 118,  52,  21},
    {"CheckBox19",   484, 120, 118,  17},
    {"Memo1",          8, 210, 617, 423, TGrowth::Grows},
    {"Memo2",          8, 637, 617,  30, TGrowth::WidensAtBottom},
    {"Button1",        8, 672,  75,  25, TGrowth::MovesDown},
    {"Button2",      104, 672, 105,  25, TGrowth::MovesDown},
    {"Button3",      224, 672,  89,  25, TGrowth::MovesDown},
    {"CheckBox18",   322, 676,  88,  17, TGrowth::MovesDown},
    {"Button5",      416, 672,  75,  25, TGrowth::MovesToCorner},
    {"Button4",      549, 672,  75,  25, TGrowth::MovesToCorner},
}};
// clang-format on

// The row of the control named `name`.
constexpr const TDesignedPlace& DesignedPlaceOf(std::string_view name) {
    for (const TDesignedPlace& row : MainWindowDesign)
        if (row.Name == name)
            return row;
    return MainWindowPlace; // never: every name asked for is the design's
}

} // namespace quorvane::ui
