/*
 * Statement rules over numbers, strings and a ResultTable. The balance step and its mark feed both
 * YuruyenBakiye and the table pass, and the chart points read that pass's BAKIYE column back. The
 * other functions sort rows into document kinds, name PDF files and parse the warning amount.
 */
#include "account/ekstrehesap.h"

#include "common/yardimci.h"
#include "server/sonuctablosu.h"

#include <QDir>
#include <QRegularExpression>

namespace dorvanto {

double BakiyeAdimi(double onceki, double borc, double alacak)
{
    // Example: onceki 100, borc 0 and alacak 30 give fark -30 and a result of 70.00.
    const double fark = borc - alacak;
    return IkiHaneYuvarla(onceki + fark);
}

QString BakiyeIsareti(double bakiye)
{
    QString d = QStringLiteral(" ");
    if (bakiye > 0)
        d = QStringLiteral("B");
    if (bakiye < 0)
        d = QStringLiteral("A");
    return d;
}

QVector<BakiyeSatiri> YuruyenBakiye(const QVector<Hareket> &hareketler)
{
    QVector<BakiyeSatiri> sonuc;
    sonuc.reserve(hareketler.size());
    // Example: the movements (100, 0), (0, 30), (0, 70) give 100 "B", 70 "B", then 0 " ".
    double bakiye = 0;
    for (const Hareket &h : hareketler) {
        bakiye = BakiyeAdimi(bakiye, h.borc, h.alacak);
        sonuc.push_back({bakiye, BakiyeIsareti(bakiye)});
    }
    return sonuc;
}

void EkstreBakiyeHesapla(ResultTable &ekstre)
{
    // An inactive table is left as it is and throws nothing; only an active table needs the four
    // columns.
    if (!ekstre.active())
        return;
    const int borc = ekstre.fieldByName(QStringLiteral("BORC")).index();
    const int alacak = ekstre.fieldByName(QStringLiteral("ALACAK")).index();
    const int bakiyeAlani = ekstre.fieldByName(QStringLiteral("BAKIYE")).index();
    const int d = ekstre.fieldByName(QStringLiteral("D")).index();
    ekstre.disableControls();
    double bakiye = 0;
    for (int r = 0; r < ekstre.recordCount(); ++r) {
        bakiye = BakiyeAdimi(bakiye, ekstre.asFloat(r, borc), ekstre.asFloat(r, alacak));
        ekstre.setValue(r, bakiyeAlani, bakiye);
        ekstre.setValue(r, d, BakiyeIsareti(bakiye));
    }
    ekstre.first();
    ekstre.enableControls();
}

EvrakTuru EvrakTuruBul(const QString &turadi)
{
    // The exact matches are tested first, so "Tahsilat" never reaches the substring test; "Satış
    // Faturası" is an invoice through the substring.
    if (turadi == QLatin1String("Tediye") || turadi == QLatin1String("Tahsilat"))
        return EvrakTuru::Tahsilat;
    if (turadi.contains(QLatin1String("Fatura")))
        return EvrakTuru::Fatura;
    return EvrakTuru::Yok;
}

QString BelgeDosyaYolu(const QString &klasor, const QString &kok, qint64 numara)
{
    // QDir::filePath adds the separator: klasor "/docs", kok "rapor" and numara 156 give
    // "/docs/rapor156.pdf".
    return QDir(klasor).filePath(kok + QString::number(numara) + QStringLiteral(".pdf"));
}

std::optional<double> UyariTutari(const QString &metin)
{
    static const QRegularExpression tutar(QStringLiteral("(\\d[\\d.,]*)\\s*TL\\b"));
    const QRegularExpressionMatch m = tutar.match(metin);
    if (!m.hasMatch())
        return std::nullopt;
    QString sayi = m.captured(1);
    // Drops trailing separators the greedy pattern took, so "1.234," before " TL" becomes "1.234".
    while (!sayi.isEmpty() && !sayi.back().isDigit())
        sayi.chop(1);
    // The last separator followed by exactly two digits is the decimal one; every
    // other separator groups thousands.
    const int son = int(std::max(sayi.lastIndexOf(QLatin1Char('.')), sayi.lastIndexOf(QLatin1Char(','))));
    QString tam = sayi, kesir;
    // Example: in "1.234,56" the last separator sits at index 5 with two digits after it, so tam
    // "1.234" and kesir "56" give 1234.56. In "1,234" three digits follow the separator, so every
    // separator is removed and the result is 1234.
    if (son >= 0 && sayi.size() - son - 1 == 2) {
        tam = sayi.left(son);
        kesir = sayi.mid(son + 1);
    }
    tam.remove(QLatin1Char('.'));
    tam.remove(QLatin1Char(','));
    bool tamam = false;
    const double v = (tam + (kesir.isEmpty() ? QString() : QStringLiteral(".") + kesir)).toDouble(&tamam);
    if (!tamam)
        return std::nullopt;
    return v;
}

QVector<GrafikNoktasi> BakiyeGrafigiNoktalari(const ResultTable &ekstre)
{
    QVector<GrafikNoktasi> noktalar;
    if (!ekstre.active())
        return noktalar;
    const int tarih = ekstre.fieldIndex(QStringLiteral("TARIH"));
    const int bakiye = ekstre.fieldIndex(QStringLiteral("BAKIYE"));
    if (tarih < 0 || bakiye < 0)
        return noktalar;
    for (int r = 0; r < ekstre.recordCount(); ++r) {
        if (ekstre.isNull(r, tarih))
            continue;
        const QDate gun = dateTimeFromDays(ekstre.asFloat(r, tarih)).date();
        const double b = ekstre.asFloat(r, bakiye);
        // Rows come in table order, so only consecutive rows of the same day merge, and the later
        // row's balance replaces the earlier one.
        if (!noktalar.isEmpty() && noktalar.back().tarih == gun)
            noktalar.back().bakiye = b;
        else
            noktalar.push_back({gun, b});
    }
    return noktalar;
}

} // namespace dorvanto
