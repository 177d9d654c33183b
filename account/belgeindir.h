// PdfKaydetAc: a document the server renders as PDF (a virtual-POS receipt, a
// customer report) is downloaded into the user's documents folder and shown with the
// desktop's PDF viewer.
//
// The file is `kok` + number + ".pdf" in BelgelerKlasoru(). A file of that name is
// deleted first, so an older copy is never shown instead. The stream is read by the
// transfer rule (1024-byte blocks, kept only when its size is the announced one) and
// written through a temporary file that takes the name only when complete: a short,
// empty or failed download leaves no file behind, and the user is told.
#pragma once

#include <QString>

#include <functional>

class QIODevice;
class QWidget;

namespace dorvanto {

class ServerConnection;
class TServerMethods1Client;

// The server call: answers the stream and sets its announced length.
using BelgeCagrisi = std::function<QIODevice *(TServerMethods1Client &istemci, qint64 &boy)>;

enum class BelgeSonucu {
    Acildi,          // written and handed to the viewer
    BaglantiYok,     // the connection could not be opened
    Alinamadi,       // no length, a short stream or an error of the call: no file
    Yazilamadi,      // the documents folder could not be written
    Acilamadi,       // written, but the viewer could not be started
};

// Downloads over `con` (opened for this call and closed after it) and opens the file.
// The call runs off the GUI thread while the windows take no input; failures are shown
// with MesajGoster. `yol`, when given, receives the file's full path.
BelgeSonucu PdfKaydetAc(QWidget *sahip, ServerConnection &con, const QString &kok, qint64 numara,
                        const BelgeCagrisi &cagri, QString *yol = nullptr);

// The messages of the failures.
inline constexpr const char *BelgeAlinamadiMesaji = "Belge sunucudan eksiksiz alınamadı.\nLütfen tekrar deneyiniz.";
inline constexpr const char *BelgeYazilamadiMesaji = "Belge kaydedilemedi:\n%1";
inline constexpr const char *BelgeAcilamadiMesaji = "Belge kaydedildi ancak açılamadı:\n%1";

} // namespace dorvanto
