// What the mail and request windows share on screen: the bottom bar with "Gönder" on
// the left and "Kapat" on the right.
#pragma once

class QPushButton;
class QWidget;

namespace dorvanto {

struct GonderKapatCubugu {
    QWidget *cubuk = nullptr;        // "Panel2", to be added at the bottom of the window
    QPushButton *gonder = nullptr;   // "Button1"
    QPushButton *kapat = nullptr;    // "Button2"
};

// Builds the bar as a child of `pencere`. Neither button is a default button: Enter
// in an edit does not send.
GonderKapatCubugu GonderKapatCubuguKur(QWidget *pencere);

} // namespace dorvanto
