// The server methods of TServerMethods1 as the stand-in answers them: the method
// table (names, parameter kinds and names in ordinal order) and the validation of a
// call's parameters. The handlers live by domain in katalogyontemleri.cpp,
// siparisyontemleri.cpp, hesapyontemleri.cpp, raporyontemleri.cpp and
// istekyontemleri.cpp; yontemler.cpp joins their tables.
#pragma once

#include "appserver/veritabani.h"

#include "server/transfernesneleri.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace dorvanto::appserver {

// A failed call with its HTTP status (400 bad parameters, 404 unknown, 500 inside).
class CagriHatasi : public std::runtime_error {
public:
    CagriHatasi(int durum, const QString &mesaj) : std::runtime_error(mesaj.toStdString()), m_durum(durum) {}
    int durum() const { return m_durum; }
    QString mesaj() const { return QString::fromStdString(what()); }

private:
    int m_durum;
};

enum class PTur { Metin, Tam, Reel, Bilgi };

struct Girdi {
    PTur tur;
    const char *ad;
};

struct Yontem;

// The arguments of one call, read by the names of the method table. Asking for a
// name the method does not have, or for a kind other than the table's, is a fault of
// the handler: it throws CagriHatasi(400) naming the method and the argument.
class Parametreler {
public:
    using Deger = std::variant<QString, int, double, std::shared_ptr<TSonucBilgisi>>;

    explicit Parametreler(const Yontem &y) : m_yontem(&y) {}
    void ekle(Deger d) { m_degerler.push_back(std::move(d)); }

    const QString &metin(const char *ad) const { return std::get<QString>(deger(ad, PTur::Metin)); }
    int tam(const char *ad) const { return std::get<int>(deger(ad, PTur::Tam)); }
    double reel(const char *ad) const { return std::get<double>(deger(ad, PTur::Reel)); }
    // A null object argument reads as a record with the constructor's defaults.
    const TSonucBilgisi &bilgi(const char *ad) const
    {
        return *std::get<std::shared_ptr<TSonucBilgisi>>(deger(ad, PTur::Bilgi));
    }

private:
    const Deger &deger(const char *ad, PTur tur) const;
    const Yontem *m_yontem;
    std::vector<Deger> m_degerler;
};

// Most rows a stock search answers unless the server is started with another limit.
inline constexpr int VarsayilanAramaSiniri = 10000;

struct Baglam {
    Vt &vt;
    bool akisiKes = false;  // test control: answer a stream shorter than its announced size
    int aramaSiniri = VarsayilanAramaSiniri;  // most rows of a StokAraGetir answer
};

using Isleyici = QByteArray (*)(Baglam &, const Parametreler &);

struct Yontem {
    const char *ad;
    std::vector<Girdi> girdiler;
    Isleyici isleyici;
    bool akisli = false;  // the answer carries a stream
};

const std::vector<Yontem> &Yontemler();
const Yontem *YontemBul(const QString &ad);

// Checks count and kinds of `ham` against the method; throws CagriHatasi(400).
Parametreler ParametreleriOku(const Yontem &y, const QJsonArray &ham);

// The arguments by name, {"<name>": value, ...}, as they came, for the call log.
// Only as many as both `ham` and the method's table have are named.
QJsonObject AdliParametreler(const Yontem &y, const QJsonArray &ham);

// Validates and runs one call; answers the {"result": [...]} body. Throws CagriHatasi.
QByteArray YontemCagir(Baglam &b, const Yontem &y, const QJsonArray &ham);

} // namespace dorvanto::appserver
