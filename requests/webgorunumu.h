// The embedded browser view, made by a module loaded at its first use: the program
// does not load the browser engine's libraries (and the Qt Quick ones they bring) at
// start, only when a window that shows a web page opens.
#pragma once

#include <QString>

class QWidget;

namespace dorvanto {

// A new browser view (a QWebEngineView) under `ebeveyn`; null when the module cannot
// be loaded, with the reason in `hata`. The module is looked for beside the program,
// then in the folder the build put it in. GUI thread only.
QWidget *WebGorunumuOlustur(QWidget *ebeveyn, QString *hata = nullptr);

} // namespace dorvanto
