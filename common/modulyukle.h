// Modules loaded at first use (the browser view, the balance chart): a library beside
// the program, or in the folder the build put it in, that the client does not link, so
// that its heavy dependencies are not loaded at start.
#pragma once

#include <QFunctionPointer>
#include <QString>

namespace dorvanto {

// The entry `islev` of the module `ad`, looked for beside the program, then in
// `derlemeDizini`. The library stays loaded for the program's life. Null when it cannot
// be loaded or has no such entry, with the reason in `hata`.
QFunctionPointer ModulIslevi(const QString &ad, const char *islev, const QString &derlemeDizini, QString &hata);

} // namespace dorvanto
